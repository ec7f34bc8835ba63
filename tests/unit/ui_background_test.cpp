// Reading the terminal's background colour, and the start-up probe that asks for
// it: how long it waits, what it makes of each answer, and that it never eats a
// key the player typed meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/background.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// What each answer reads as: black (no canvas), another colour (a canvas), or
// nothing readable (a canvas too).
enum class Reads { Black, Other, Unreadable };

TEST(ParseBackgroundAnswer, ReadsTheAnswerAsX11ColourNames) {
  const struct {
    std::string answer;
    Reads reads;
  } cases[] = {
      {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\", Reads::Other},
      {"\x1b]11;rgb:0000/0000/0000\x07", Reads::Black},
      // Regression: every channel was a fraction of 65535 whatever its digits,
      // so a two-digit white read as nearly black.
      {"\x1b]11;rgb:ff/ff/ff\x07", Reads::Other},
      {"\x1b]11;rgb:f/f/f\x07", Reads::Other},
      {"\x1b]11;rgb:fff/fff/fff\x07", Reads::Other},
      {"\x1b]11;rgb:0/0/0\x07", Reads::Black},
      {"\x1b]11;rgb:00/00/00\x07", Reads::Black},
      // A dark theme that is not black: its ground would hide the dark map.
      {"\x1b]11;rgb:0000/2b2b/3636\x1b\\", Reads::Other},
      {"\x1b]11;rgb:00/2b/36\x07", Reads::Other},
      {"\x1b]11;rgb:1e1e/1e1e/1e1e\x07", Reads::Other},
      {"\x1b]11;rgb:0808/0808/0808\x07", Reads::Black},  // the canvas's own grey
      {"\x1b]11;rgb:11/11/11\x07", Reads::Black},
      {"\x1b]11;rgb:20/00/00\x07", Reads::Other},
      {"\x1b]11;?\x07", Reads::Unreadable},  // no "rgb"
      {"rgb", Reads::Unreadable},            // no colon
      {"\x1b]11;rgb:ffff/ffff\x07", Reads::Unreadable},
      {"\x1b]11;rgb:ffff/zz/ffff\x07", Reads::Unreadable},
      {"\x1b]11;rgb:ffff//ffff\x07", Reads::Unreadable},
      {"\x1b]11;rgb:fffff/0/0\x07", Reads::Unreadable},  // five digits
      {"\x1b]11;rgb:FFFF/FFFF/FFFF\x07", Reads::Other},
      {"\x1b]11;rgba:0000/0000/0000/ffff\x1b\\", Reads::Black},
      {"\x1b]11;rgb:0000/0000/0000/junk", Reads::Black},  // a fourth piece is not read
      {"\x1b]11;rgb:ffff/ffff\x1b/ffff", Reads::Unreadable},
  };
  for (const auto& c : cases) {
    const std::optional<BackgroundRgb> rgb = ParseBackgroundAnswer(c.answer);
    const Reads got = !rgb ? Reads::Unreadable : NearlyBlack(*rgb) ? Reads::Black : Reads::Other;
    EXPECT_EQ(got, c.reads) << c.answer;
  }
  const std::optional<BackgroundRgb> half = ParseBackgroundAnswer("rgb:80/8/8000");
  ASSERT_TRUE(half);
  EXPECT_NEAR(half->r, 128.0 / 255, 1e-9);
  EXPECT_NEAR(half->g, 8.0 / 15, 1e-9);
  EXPECT_NEAR(half->b, 32768.0 / 65535, 1e-9);
}

// Plays a terminal: each wait gives the next scripted read, or a timeout when the
// script has run out.
struct ScriptedTerminal {
  std::deque<ProbeRead> reads;
  std::vector<std::string> written;
  std::vector<int> waits;

  probeWriteFunc Writer() {
    return [this](std::string_view bytes) { written.emplace_back(bytes); };
  }
  probeReadFunc Reader() {
    return [this](int timeoutMs) {
      waits.push_back(timeoutMs);
      if (reads.empty()) return ProbeRead{ProbeRead::Timeout, {}};
      ProbeRead next = reads.front();
      reads.pop_front();
      return next;
    };
  }
};

ProbeRead Bytes(std::string bytes) {
  return {ProbeRead::Bytes, std::move(bytes)};
}

TEST(ProbeCanvasBackground, ChoosesTheCanvasFromWhatTheTerminalSays) {
  const struct {
    const char* name;
    std::vector<ProbeRead> reads;
    int bg;
    std::string typed;
  } cases[] = {
      {"white answer", {Bytes("\x1b]11;rgb:ffff/ffff/ffff\x1b\\")}, canvasColorDark, ""},
      {"black answer", {Bytes("\x1b]11;rgb:0000/0000/0000\x07")}, 0, ""},
      {"answer without rgb", {Bytes("\x1b]11;?\x07")}, canvasColorDark, ""},
      {"dark blue answer", {Bytes("\x1b]11;rgb:0000/2b2b/3636\x07")}, canvasColorDark, ""},
      {"two-digit white answer", {Bytes("\x1b]11;rgb:ff/ff/ff\x07")}, canvasColorDark, ""},
      {"no answer", {}, canvasColorDark, ""},
      {"failed read", {{ProbeRead::Failed, {}}}, canvasColorDark, ""},
      {"input ended", {Bytes("")}, canvasColorDark, ""},
      {"only the attributes answer: no colour is coming",
       {Bytes("\x1b[?62;22c"), Bytes("\x1b]11;rgb:0/0/0\x07")},
       canvasColorDark,
       ""},
      {"answer split over reads",
       {Bytes("\x1b]11;rgb:ff"), Bytes("ff/ffff/ffff\x07\x1b[?1;2c")},
       canvasColorDark,
       ""},
      {"key typed before the answer is kept",
       {Bytes("j"), Bytes("\x1b]11;rgb:0000/0000/0000\x07")},
       0,
       "j"},
      {"keys around the answer in one read are kept",
       {Bytes("k\x1b]11;rgb:ffff/ffff/ffff\x1b\\l\x1b[?62c")},
       canvasColorDark,
       "kl"},
      {"arrow typed while waiting is kept whole", {Bytes("\x1b[A")}, canvasColorDark, "\x1b[A"},
  };
  for (const auto& c : cases) {
    ScriptedTerminal term;
    term.reads.assign(c.reads.begin(), c.reads.end());
    KeyDecoder decoder;
    std::string typed;
    const result got = probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed);
    EXPECT_EQ(got.bg, c.bg) << c.name;
    EXPECT_EQ(typed, c.typed) << c.name;
    EXPECT_EQ(term.written, (std::vector<std::string>{"\x1b]11;?\x1b\\", "\x1b[c"})) << c.name;
    for (int wait : term.waits) {
      EXPECT_GT(wait, 0) << c.name;
      EXPECT_LE(wait, probeWaitMs) << c.name;
    }
  }
}

TEST(ProbeCanvasBackground, StopsWaitingAtTheFirstVerdict) {
  ScriptedTerminal term;
  term.reads = {Bytes("\x1b[?62c"), Bytes("never read")};
  KeyDecoder decoder;
  std::string typed;
  probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed);
  EXPECT_EQ(term.waits.size(), 1u);
}

// The reads after the probe, each just inside the time the decoder waits for
// the rest of what it holds; the typed bytes of them all.
std::string TypedAfterProbe(KeyDecoder& decoder, const std::vector<std::string>& reads) {
  std::string typed;
  for (const std::string& read : reads) {
    const std::optional<InputTime> due = decoder.Deadline();
    const InputTime soon = due ? *due - std::chrono::milliseconds(1) : InputClock::now();
    typed += decoder.StripAnswers(read, soon);
  }
  return typed;
}

// Regression: a probe read that ended on the escape and "[" of the
// attributes answer handed them on as an Escape key for the game.
TEST(ProbeCanvasBackground, AnOpeningAtTheEndOfAReadIsNoKey) {
  ScriptedTerminal term;
  term.reads = {Bytes("\x1b]11;rgb:0000/0000/0000\x07\x1b[")};
  KeyDecoder decoder;
  std::string typed;
  EXPECT_EQ(probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed).bg, 0);
  EXPECT_EQ(typed, "");
  EXPECT_EQ(TypedAfterProbe(decoder, {"?62;", "22c", "j"}), "j");
}

TEST(ProbeCanvasBackground, AnAnswerAfterTheWaitNeverBecomesKeys) {
  ScriptedTerminal term;
  term.reads = {Bytes("\x1b]11;rgb:ff")};  // the rest comes after the wait
  KeyDecoder decoder;
  std::string typed;
  EXPECT_EQ(probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed).bg,
            canvasColorDark);
  EXPECT_EQ(TypedAfterProbe(decoder, {"ff/ffff/ffff\x1b", "\\", "\x1b[?62;c", "r"}), "r");
}

}  // namespace
}  // namespace tarnwick
