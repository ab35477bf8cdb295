// The main screen's record: the one commit path that stores the game with the
// meters and then shows it, the start from the saved game, and what the
// meters screen and the recall read of the game.
#include <algorithm>
#include <cctype>
#include <limits>

#include "math/Credits.h"
#include "math/GameInit.h"
#include "math/Scoring.h"
#include "math/Symbols.h"
#include "play/Form1.h"
#include "play/Recovery.h"
#include "screens/GamesPlayed.h"

namespace marroway {

namespace {
// The Return figure while a count-up still has `pending` to add.
int32_t shownReturn(int32_t returned, int32_t pending) {
    return static_cast<int32_t>(std::max<int64_t>(0, int64_t{returned} - pending));
}
}  // namespace

bool Form1::commit(SavedGame next, const frmMeter::Amounts& amounts, const Message& refused) {
    const auto done = tryCommit(next, amounts);
    if (done) return true;
    // Every refusal is told: the player sees why nothing happens.
    if (!refused.empty())
        ports_.boxes.showWarning(
            Message(MessageId::StoreProblem, {refused, done.error().said(), done.error().toDo()}),
            Message(MessageId::GameTitle));
    return false;
}

StoreResult<> Form1::tryCommit(SavedGame& next, const frmMeter::Amounts& amounts) {
    if (stateUnreadable) return *stateUnreadable;
    // The session's time since the last record goes with this one; a refused
    // record leaves `next` as it was, so a retry does not count it twice.
    const int64_t now = counterMs();
    SavedGame timed = next;
    if (timed.session) timed.session->playedMs += pendingPlayMs();
    // Only the meters where no saved game would ever be read back.
    const auto done =
        !ports_.settings.keepsSavedGame() ? meters.commit(amounts, {}) : recordWithGame(timed, amounts);
    if (!done) return done.error();
    state = std::move(timed);
    sessionMark_ = now;
    return {};
}

// ---- The session ----

int64_t Form1::counterMs() const {
    int64_t perSecond = 0;
    if (!ports_.counter.queryFrequency(perSecond) || perSecond <= 0) return 0;
    const int64_t ticks = ports_.counter.queryCounter();
    return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

int64_t Form1::pendingPlayMs() const {
    return std::clamp<int64_t>(counterMs() - sessionMark_, 0, Session::kIdleCountsMs);
}

Session Form1::session() const {
    Session s = state.session.value_or(Session{});
    if (state.session) s.playedMs += pendingPlayMs();
    return s;
}

Message Form1::SessionSummary() const {
    return state.session ? SessionText::summary(session(), sessionHeld()) : Message::plain({});
}

// A start after Quit (or with nothing saved) begins a session; a start after
// a kill goes on with the one saved. It is on record before play starts.
void Form1::beginSession() {
    sessionMark_ = counterMs();
    if (state.sessionProblem) {
        ports_.boxes.showWarning(Message(MessageId::SessionNotRead, {Message::plain(*state.sessionProblem)}),
                                 Message(MessageId::GameTitle));
        state.sessionProblem.reset();
    }
    if (!state.session || state.session->ended) state.session = Session::begin(sessionHeld());
}

bool Form1::realityCheckDue() const {
    const int minutes = options_.realityCheckMinutes();
    if (minutes <= 0 || !state.session || !IsReady || spinning() || countUp.remaining() != 0) return false;
    return session().playedMs - state.session->checkedAtMs >= int64_t{minutes} * 60'000;
}

bool Form1::realityCheck() {
    const bool autoPlay = AutoPlayOn;
    setAutoPlay(false);
    // The time so far and the check go on record first: a restart does not ask again.
    SavedGame next = state;
    next.session->checkedAtMs = session().playedMs;
    if (!tryCommit(next, {})) {
        state.session = session();
        state.session->checkedAtMs = state.session->playedMs;
    }
    const int choice = ports_.boxes.askThreeWay(
        SessionText::realityCheck(session(), sessionHeld()), Message(MessageId::RealityCheckTitle),
        {Message(MessageId::RealityContinue), Message(MessageId::RealityTakeOut),
         Message(MessageId::RealityQuit)});
    // The time the box stood open is not play.
    state.session->playedMs = session().playedMs;
    sessionMark_ = counterMs();
    if (choice == 1) {
        menu().cmdClear_Click();  // as the menu's "Take Out Credits"
        return false;
    }
    if (choice == 2) {
        QuitCommand_Click();
        return false;
    }
    // A press of the player's goes on to its game; auto play stays off.
    return !autoPlay;
}

void Form1::keep(SavedGame next) {
    state = std::move(next);
    showState();
}

void Form1::showState() {
    const SavedGame& s = state;
    if (game.GameType != s.gameType) {
        // A new game type starts its figures at 0: a count-up of the last one ends with it.
        Scoring::SetGameType(game, s.gameType);
        countUp.stop();
        tmrCountUpWins->disarm();
        if (menu_) menu_->followGameType();
    }
    Figures& f = game.figures;
    f.played = s.credits;
    f.scored = shownReturn(s.returned, countUp.remaining());
    f.lblBetValue = s.stakeShown;
    f.lblWonValue = s.won;
    wonFigureShown = s.wonShown;
    game.BetPerLine = s.bet;
    if (game.LinesPlayed != s.lines) {
        game.LinesPlayed = s.lines;
        LineMarkers().Show(s.lines);
    }
    for (int i = 1; i <= 5; ++i) {
        cmdPlayLines(i).enabled = kLines[static_cast<size_t>(i - 1)] != s.lines;
        cmdBetSelected(i) = s.betChosen && kBets[static_cast<size_t>(i - 1)] == s.bet;
    }
    game.FreeGamesLeft = s.freeGamesLeft;
    FreeGamesRequested = s.freeGamesRequested;
    game.FreeGamesWon = s.freeGamesWon;
    LastFreeGamesLeft = s.lastFreeGamesLeft;
    cmdDoubleUp.visible = s.doubleUpOffer > 0 && s.freeGamesLeft == -1;
}

// ---- The double-up's and the menu's ways back ----

bool Form1::ReturnFromDoubleUp(int32_t credits) {
    // The screen has hidden; the gamble leaves the record with its result.
    if (!commit(PlayCycle::returnFromDoubleUp(state, credits, doubleUpScreen().record()), {},
                Message(MessageId::DoubleUpNotPaid)))
        return false;
    show_.gambled(doubleUpScreen().record().stake, credits);
    CountUpWins(credits);
    showState();
    Form_Paint();
    return true;
}

bool Form1::RecordDoubleUp() {
    return commit(PlayCycle::gambleStep(state, doubleUpScreen().record()), {},
                  Message(MessageId::CardNotDealt));
}

void Form1::WithdrawDoubleUp() {
    // The offer has left the record with the money (RecordMoney); what it would have risked goes too.
    game.DoubUpStake = 0;
}

bool Form1::RecordMoney(const frmMeter::Amounts& amounts, const Figures& after, int16_t) {
    const Message refused(amounts[0] != 0 ? MessageId::CreditsNotAdded : MessageId::CreditsNotTakenOut);
    if (!commit(PlayCycle::money(state, after, amounts[0], amounts[1]), amounts, refused)) return false;
    showState();
    return true;
}

bool Form1::RecordGameType(int16_t type) {
    if (!commit(PlayCycle::chooseGameType(state, type), {}, Message(MessageId::GameTypeDoesNotChange)))
        return false;
    // The figures start again at 0, the percentage with them; a count-up of the last type ends.
    countUp.stop();
    tmrCountUpWins->disarm();
    Scoring::SetGameType(game, type);
    if (menu_) menu_->followGameType();
    showState();
    return true;
}

int32_t Form1::nextGameNumber() const {
    // A record from before the count went with it: Games.ini holds the count.
    const int32_t count = state.gamesPlayed ? *state.gamesPlayed : gamesPlayed(ports_.settings).value_or(-1);
    return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
}

void Form1::followCount() {
    if (!state.gamesPlayed) return;
    if (const auto done = followGamesPlayed(ports_.settings, *state.gamesPlayed); !done)
        reportStoreProblem(done.error(), Message(MessageId::GameNotCounted));
}

void Form1::reelsNow(std::array<int16_t, 5>& reels, std::array<std::array<int16_t, 2>, 5>& drawn) const {
    for (int reel = 1; reel <= 5; ++reel) {
        const auto i = static_cast<size_t>(reel - 1);
        const ReelStrip& strip = game.Reels(reel);
        reels[i] = strip.symbolCount() == 0
                       ? int16_t{1}
                       : GameInit::finalPosition(strip.position(), std::max<int>(0, strip.symbolsToAnimate()),
                                                 strip.symbolCount());
        const auto [entry, slice] = rollers_[i].drawnSlice();
        drawn[i] = {entry, slice};
    }
}

Message Form1::unrecordedSettle(const StoreError& error) const {
    return Message(MessageId::ResultNotRecorded, {error.said(), error.toDo(true)});
}

StoreResult<frmMeter::Amounts> Form1::recordWithGame(const SavedGame& next,
                                                     const frmMeter::Amounts& amounts) {
    return meters.commit(
        amounts,
        [&](const SettingsStore::Lookup& current) -> StoreResult<std::vector<SettingsStore::KeyWrite>> {
            // A saved game damaged since it was read is not written over.
            const auto now = SavedGame::read(current, ports_.settings.location(frmMeter::kApp));
            if (!now) return now.error();
            auto writes = next.writes(&current);
            // Nor are statistics damaged since: the game plays on, they wait to be mended.
            if (*now && (*now)->lifetimeProblem)
                std::erase_if(writes, [](const SettingsStore::KeyWrite& w) {
                    return w.section == PlayTally::kSection;
                });
            return writes;
        });
}

bool Form1::restore() {
    // The lifetime statistics read on their own: a saved game rebuilt from the books keeps them too.
    if (ports_.settings.keepsSavedGame()) SavedGame::readLifetime(ports_.settings, state);
    const Recovery r = Recovery::read(ports_.settings, meters, saved());
    const bool first = !stateUnreadable;
    // The player sees what was restored, and what not, before anything is written.
    // A retry after a refusal is told by the refusal: the same story once is enough.
    if (!r.message.empty() && first) ports_.boxes.showWarning(r.said, Message(MessageId::GameTitle));
    const auto kept = r.stop ? StoreResult<>(*r.stop) : r.keepAside(ports_.settings);
    if (!kept) {
        stateUnreadable = kept.error();
        if (!r.stop) reportStoreProblem(kept.error(), Message(MessageId::NotSetAside));
        return false;
    }
    stateUnreadable.reset();
    if (r.game) {
        // "Credits", 1 line, bet 1, unless what the player holds needs the saved choices.
        apply(PlayCycle::startChoices(*r.game));
        followCount();  // a kill after the game's record may have left Games.ini a game behind
    }
    beginSession();
    // What the start changed (the choices, a new session) is on record before play.
    if (r.game && !(state == *r.game)) (void)tryCommit(state, {});
    return true;
}

void Form1::apply(const SavedGame& g) {
    state = g;
    showState();
    game.figures.percent = 0;
    UpdateReturnPercent(game);
    LineMarkers().Show(game.LinesPlayed);
    if (menu_) menu_->followGameType();

    for (int reel = 1; reel <= 5; ++reel) {
        RollClass& r = Reel(reel);
        const int16_t at = g.reels[static_cast<size_t>(reel - 1)];
        r.setStartSymbol(at);
        r.setSymbolsToAnimate(0);
        // The column shows what it showed: the slice it was last drawn from,
        // or (for a game saved without it) the one a spin to `at` ends on.
        const auto [entry, slice] = g.drawn[static_cast<size_t>(reel - 1)];
        if (entry != 0) {
            r.setDrawnSlice({entry, slice});
        } else if (g.pattern != 0) {
            r.setDrawnSlice({at == 1 ? r.symbolCount() : static_cast<int16_t>(at - 1), int16_t{1}});
        }
    }
    game.StopPattern = g.pattern;

    // The feature's panel as its settle left it.
    if (game.FreeGamesLeft > 0 || (g.spin && game.FreeGamesLeft >= 0)) {
        FreeGamesPanel(FreeGamesOperation::Set);
        if (FreeGamesRequested) cmdGoPlayFree.visible = false;
    } else if (game.FreeGamesLeft == 0) {
        FreeGamesPanel(FreeGamesOperation::Set);
        FreeGamesPanel(FreeGamesOperation::Show);
    }
    if (g.playFreeShown) cmdGoPlayFree.visible = *g.playFreeShown;
    game.DoubUpStake = g.doubleUpOffer;

    if (g.spin) {
        // The game in flight is finished with its own stops: its stake is taken
        // already, its win will be counted once, at its settle.
        IsReady = false;
        if (game.FreeGamesLeft >= 0) ShowFreeGamesInfo();
        startSpin(*g.spin);
    } else {
        showSettledGame();
        if (g.gamble) doubleUpScreen().Restore(*g.gamble);
    }
    Form_Paint();
}

// The last game as its settle showed it: the lines it won drawn over the
// reels and taking turns with their amounts (no banner, panel or cue).
void Form1::showSettledGame() {
    if (recalled.empty() || game.StopPattern < 1) return;
    const RecalledGame& last = recalled.front();
    // Evaluated as it was played: its lines, bet and multiplier; what the
    // evaluation sets beyond the lines' wins is put back.
    const int16_t lines = game.LinesPlayed, bet = game.BetPerLine, left = game.FreeGamesLeft;
    const int32_t offer = game.DoubUpStake;
    game.LinesPlayed = last.lines;
    game.BetPerLine = last.bet;
    game.FreeGamesLeft = last.free ? int16_t{0} : int16_t{-1};
    Scoring::EvaluateGame(game);
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        if (game.LineWins(line) != 0 && !game.LineBelowScatter(line))
            WinLines::DrawWinLine(winLines, ports_.surface, line);
    }
    show_.restored(game, last.free);
    if (last.gambleStake > 0) show_.gambled(last.gambleStake, last.gambleResult);
    game.LinesPlayed = lines;
    game.BetPerLine = bet;
    game.FreeGamesLeft = left;
    game.DoubUpStake = offer;
}

MeterReport Form1::meterReport() const {
    MeterReport r;
    for (size_t i = 0; i < frmMeter::kKeys.size(); ++i) {
        const auto v = meters.value(frmMeter::kKeys[i]);
        if (v) {
            r.meters[i] = *v;
        } else if (r.problem.empty()) {
            r.problem = v.error().message();
        }
    }
    const auto games = gamesPlayed(ports_.settings);
    if (games) {
        r.gamesPlayed = *games;
    } else if (r.problem.empty()) {
        r.problem = games.error().message();
    }
    if (state.gameType == kCreditsType) {
        r.credits = state.credits;
        // During a double-up the Won figure shows the stake at risk, which is the pending win until it ends.
        r.pendingWin = state.won;
        r.stakeInPlay = state.spin ? state.spin->stake : 0;
    }
    return r;
}

RecalledGame Form1::settledGame() const {
    RecalledGame r;
    const SpinRecord s = state.spin.value_or(SpinRecord{});
    r.number = s.number;
    r.gameType = game.GameType;
    r.lines = game.LinesPlayed;
    r.bet = game.BetPerLine;
    r.free = !s.paid;
    r.creditsBefore = s.creditsBefore;
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= 5; ++reel)
            r.symbols[static_cast<size_t>((row - 1) * 5 + reel - 1)] = Scoring::SymbolAt(game, reel, row);
    }
    for (int line = 1; line <= 9; ++line)
        r.lineWins[static_cast<size_t>(line - 1)] =
            line <= game.LinesPlayed ? game.LineWins(line) : int16_t{0};
    r.scatterPay = game.ScatterPay;
    r.multiplier = s.paid ? int16_t{1} : static_cast<int16_t>(Scoring::kFreeGameMultiplier);
    r.freeGamesAwarded =
        Scoring::CountSymbolInView(game, ScatterSymbol) >= 3 ? Scoring::kFreeGamesAward : int16_t{0};
    return r;
}

void Form1::reportStoreProblem(const StoreError& error, const Message& what) {
    // Tell the player once per key and kind of problem in a run: the same
    // problem comes back every game, with another amount, and a message box
    // each time would stop auto play.
    if (!toldStoreProblems_.emplace(error.key, error.kind).second) return;
    ports_.boxes.showWarning(Message(MessageId::StoreProblem, {what, error.said(), error.toDo()}),
                             Message(MessageId::GameTitle));
}

}  // namespace marroway
