#!/usr/bin/env bash
# Refreshes the translations (i18n/marroway_*.ts) from the texts in the
# sources: new texts come in unfinished, texts no longer used are marked
# obsolete, finished translations stay. Run it after adding or changing a
# text a player sees, then translate what Qt Linguist shows as unfinished:
#   scripts/update-translations.sh && linguist i18n/marroway_de.ts
# With --check it changes nothing and fails when a .ts file is behind the
# sources (a text missing from it, or one it holds that is no longer used),
# or holds a text not yet translated or no longer used (unfinished, vanished
# or obsolete in Qt Linguist's terms).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
[ -x "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate

# The core marks its texts with MARROWAY_TRANSLATABLE (src/math/Translatable.h).
options=(-locations none -tr-function-alias QT_TRANSLATE_NOOP+=MARROWAY_TRANSLATABLE -extensions cpp,h -silent)

check=false
[ "${1:-}" = --check ] && check=true

status=0
for ts in "$root"/i18n/marroway_*.ts; do
  if $check; then
    tmp=$(mktemp -d)
    cp "$ts" "$tmp/"
    "$lupdate" "${options[@]}" "$root/src" -ts "$tmp/$(basename "$ts")" >/dev/null
    if ! cmp -s "$ts" "$tmp/$(basename "$ts")"; then
      echo "$(basename "$ts") is behind the sources; run scripts/update-translations.sh:" >&2
      diff -u "$ts" "$tmp/$(basename "$ts")" | grep '^[-+] ' | head -20 >&2 || true
      status=1
    fi
    rm -rf "$tmp"
    if grep -n -B2 -E 'type="(unfinished|vanished|obsolete)"' "$ts" >&2; then
      echo "$(basename "$ts") has the texts above not translated, or no longer used" >&2
      status=1
    fi
  else
    "$lupdate" "${options[@]}" "$root/src" -ts "$ts"
  fi
done
exit $status
