#!/bin/sh
# Runs the Slurm recipe of docs/tools.md (the array job's script and its
# submission with a dependent merge) as the page prints it, on a one-node
# cluster started here with a private configuration, munge key, state folder
# and ports, and stopped on exit. Only the run's size is made small. The
# merged report must be the run played whole, but for the speed figures.
# usage: recipe-slurm.sh DOCS/tools.md SIM_DIR WORK_DIR
# Exit status 77 (skipped) when not root: slurmd must start jobs as any user.
set -eu
doc=$1 simdir=$2 work=$3
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: a private slurmd needs root" >&2
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/munge" "$work/ctld" "$work/slurmd" "$work/log" "$work/job"
chmod 711 "$work" && chmod 700 "$work/munge"
cd "$work"
state=$PWD

block() {  # the fenced block after <!-- recipe: $1 -->
  awk -v marker="<!-- recipe: $1 -->" '$0 == marker { found = 1; next }
       found && /^```sh$/ { inside = 1; next }
       inside && /^```$/ { exit }
       inside { print }' "$doc"
}
block "slurm shard.sh" > shard.orig
block "slurm submit" > submit.sh
[ -s shard.orig ] && [ -s submit.sh ] || { echo "no Slurm recipe in $doc" >&2; exit 1; }
grep -q '^games=' shard.orig && grep -q -- '--array=1-100$' shard.orig && grep -q -- '--cpus-per-task=8$' shard.orig ||
  { echo "the recipe's size lines have changed: update this test" >&2; exit 1; }
sed -e 's/^games=.*/games=3000 chunk=500 shards=3/' -e 's/--array=1-100$/--array=1-3/' \
    -e 's/--cpus-per-task=8$/--cpus-per-task=1/' shard.orig > job/shard.sh

# Ports of our own, away from a real cluster's 6817/6818.
port=$((20000 + $$ % 20000))
pids=""
stop() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for pid in $pids; do wait "$pid" 2>/dev/null || true; done
  [ -S "$state/munge/sock" ] && munged -s --socket="$state/munge/sock" >/dev/null 2>&1 || true
}
trap stop EXIT
trap 'exit 1' INT TERM

dd if=/dev/urandom of=munge/key bs=1024 count=1 2>/dev/null && chmod 400 munge/key
munged -f --key-file="$state/munge/key" --socket="$state/munge/sock" --pid-file="$state/munge/pid" \
  --log-file="$state/log/munged.log" --seed-file="$state/munge/seed"

host=$(hostname -s)
cat > slurm.conf <<CONF
ClusterName=marroway-recipe
SlurmctldHost=$host
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$state/munge/sock
StateSaveLocation=$state/ctld
SlurmdSpoolDir=$state/slurmd
SlurmctldPidFile=$state/slurmctld.pid
SlurmdPidFile=$state/slurmd.pid
SlurmctldLogFile=$state/log/slurmctld.log
SlurmdLogFile=$state/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
NodeName=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=recipe Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$state/slurm.conf"
slurmctld -D -i -f "$SLURM_CONF" >log/slurmctld.out 2>&1 &
pids="$pids $!"
slurmd -D -f "$SLURM_CONF" >log/slurmd.out 2>&1 &
pids="$pids $!"

# Up when the node is idle.
for _ in $(seq 60); do
  sinfo -h -o %t 2>/dev/null | grep -qx idle && break
  sleep 1
done
if ! sinfo -h -o %t 2>/dev/null | grep -qx idle; then
  echo "the cluster did not come up:" >&2
  tail -n 20 log/*.out log/*.log >&2 || true
  exit 1
fi

cd job
PATH="$simdir:$PATH" sh -eu ../submit.sh
for _ in $(seq 100); do
  [ -z "$(squeue -h -o %i 2>/dev/null)" ] && break
  sleep 1
done
if [ -n "$(squeue -h -o %i)" ] || [ ! -s run.json ]; then
  echo "the jobs did not finish with a merged report:" >&2
  squeue >&2 || true
  tail -n 20 logs/* slurm-*.out ../log/*.log >&2 || true
  exit 1
fi
ls parts/part-1.json parts/part-2.json parts/part-3.json >/dev/null
"$simdir/marroway-sim" --games 3000 --chunk-games 500 --seed 1 --json | grep -v '"games_per_sec' > whole.json
grep -v '"games_per_sec' run.json | diff - whole.json
echo "the Slurm recipe's merged report is the whole run's"
