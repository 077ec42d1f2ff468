/*
 * Plays one game from set-up to its stored best. Start finds the grid's row by
 * MenuController::ModeNum and readies the board; Update then scores dead circles when
 * Blocks::deactivated is set, looks at the board's ended flag and lets the keeper save. The order
 * matters: a move's points are counted before the game is closed or written. The bests are
 * class-level ints reached through the row, reread from the settings before a final score is
 * compared with them.
 */
#include "game/GameMg.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/GridModes.h"
#include "game/RateShare.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/Analytics.h"
#include "platform/services/SettingsStore.h"

namespace vintrel {

int GameMg::Thevalue = 0;
int GameMg::HighScore3 = 0;
int GameMg::HighScore4 = 0;
int GameMg::HighScore5 = 0;
int GameMg::ratedi = 0;

namespace {

std::string Label(const char* word, int value) {
  return std::string(word) + " \n" + DecimalText(value);
}

// The best as stored, even one below zero (a damaged or hand-edited store): it shows as it is, and
// any score of the next game beats it.
int StoredBest(const SettingsStore& settings, std::string_view key) {
  return settings.GetInt(key);
}

}  // namespace

void GameMg::Start() {
  SettingsStore& settings = services().settings;
  const std::optional<KeptGame> continued =
      TakeContinuedGame(services(), FindGridMode(MenuController::ModeNum));
  ratedi = settings.GetInt("ratedi");
  isGameclosed = false;
  ModeNumber = MenuController::ModeNum;
  if (MenuController::a == 1) {
    if (ScoreT) ScoreT->color = txtcolorb;
    if (HighScoreT) HighScoreT->color = txtcolorb;
    if (mycam) mycam->backgroundColor = white;
    inWhiteMode = true;
  }
  const GridMode* m = FindGridMode(ModeNumber);
  if (m == nullptr) return;
  Thevalue = m->value;
  *m->best = StoredBest(settings, m->bestKey);
  if (HighScoreT) HighScoreT->text = Label("Best", *m->best);
  if (continued) {
    Score = continued->score;
    if (ScoreT) ScoreT->text = Label("Score", Score);
  }
  if (GameObject* board = Modes[m->board]) {
    // Must come before SetActive: it fills the board's comesBack, which the board needs when it
    // starts.
    keeper_.Begin(services(), *m, *board, continued ? &*continued : nullptr);
    board->SetActive(true);
  }
  // The same game goes on: its draws go on where they stopped, and no new game begins.
  if (continued) {
    // Set after the board is switched on, so that draws made up to here do not shift the restored
    // state.
    random().SetState(continued->random);
    return;
  }
  services().analytics.GameStart(m->startLevel);
}

void GameMg::ShowStoredBest() {
  const GridMode* m = FindGridMode(ModeNumber);
  if (m == nullptr) return;
  const int stored = StoredBest(services().settings, m->bestKey);
  // The label only goes up: with 120 showing, a stored 90 changes nothing and a stored 150
  // replaces it.
  if (stored <= *m->best) return;
  *m->best = stored;
  if (HighScoreT) HighScoreT->text = Label("Best", stored);
}

void GameMg::Update() {
  if (Blocks::deactivated) ScoringPass();
  const GridMode* m = FindGridMode(ModeNumber);
  if (!isGameclosed && m != nullptr && *m->ended) EndOfGame();
  if (!isGameclosed) keeper_.Keep(Score, random());
}

void GameMg::ScoringPass() {
  const GameObject* effect = inWhiteMode ? Point2 : Point;
  std::vector<std::uint64_t> seen;
  for (GameObject* dead : FindGameObjectsWithTag("dead")) {
    // Noted before the check below, so a circle already counted stays on the list and does not
    // score again in the next pass. With 7 and 8 counted before and 8 and 9 found now, only 9 adds
    // a point and the list becomes 8 and 9.
    seen.push_back(dead->id());
    // A dead circle stays findable for a while; it scores in the first pass that finds it only.
    if (std::find(scored_.begin(), scored_.end(), dead->id()) != scored_.end()) continue;
    const Vec3 p = dead->position();
    if (effect != nullptr) Destroy(Instantiate(*effect, {p.x, p.y, -2}), 1);
    ++Score;
  }
  // A circle that is no longer found (switched off or destroyed) is never found again.
  scored_ = std::move(seen);
  if (ScoreT) ScoreT->text = Label("Score", Score);
  // The request is answered; Update skips the pass until the flag is set again.
  Blocks::deactivated = false;
}

// Needs a known grid, which Update checks first. Setting isGameclosed at the end makes it run once
// per game and stops further saving.
void GameMg::EndOfGame() {
  const GridMode& m = *FindGridMode(ModeNumber);
  SettingsStore& settings = services().settings;
  services().analytics.GameFinish(m.finishLevel, true, static_cast<float>(Score));
  if (MenuController::a == 1) {
    if (ScoreT) ScoreT->color = txtcolorw;
    if (HighScoreT) HighScoreT->color = txtcolorw;
  }
  *m.best = StoredBest(settings, m.bestKey);
  ShowRateUI();
  // Compared with the value just reread, so a higher best stored meanwhile by another window is
  // not overwritten. An equal score is no new best: against 40, a 40 stores nothing and a 41 does.
  if (Score > *m.best) {
    settings.SetInt(m.bestKey, Score);
    if (NewBestT) NewBestT->text = "COOL! NEW BEST!";
    if (HighScoreT) HighScoreT->text = Label("Best", Score);
  }
  keeper_.End();
  isGameclosed = true;
}

void GameMg::Home() {
  LoadScene("Menu");
  const GridMode* m = FindGridMode(ModeNumber);
  if (m == nullptr) return;
  SettingsStore& settings = services().settings;
  *m->best = StoredBest(settings, m->bestKey);
  // Leaving in mid-game still stores a higher score as the best. The kept record is not touched,
  // so the menu can offer to continue the game.
  if (Score > *m->best) settings.SetInt(m->bestKey, Score);
}

void GameMg::Relaod() {
  ReloadScene();
}

void GameMg::ShowRateUI() {
  // The prompt needs at least 11 points, and stays away once RateFun has stored ratedi as 1.
  if (Score > 10 && ratedi == 0 && rateui != nullptr) rateui->SetActive(true);
}

void GameMg::RateFun() {
  if (rateui != nullptr) {
    if (auto* share = rateui->GetComponent<RateShare>()) share->RateUs();
  }
  ratedi = 1;
  services().settings.SetInt("ratedi", ratedi);
  Invoke(&GameMg::CloseRateUI, 2);
}

void GameMg::CloseRateUI() {
  if (rateui != nullptr) rateui->SetActive(false);
}

}  // namespace vintrel
