// Reading the terminal's background colour, and the start-up probe that asks for
// it: how long it waits, what it makes of each answer, and that it never eats a
// key the player typed meanwhile.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ui/background.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

TEST(Osc11BackgroundIsLight, ReadsTheAnswer) {
  const struct {
    std::string answer;
    bool light;
  } cases[] = {
      {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\", true},
      {"\x1b]11;rgb:0000/0000/0000\x07", false},
      {"\x1b]11;rgb:ff/ff/ff\x07", false},   // two digits still count against 65535
      {"\x1b]11;?\x07", false},              // no "rgb"
      {"rgb", false},                        // no colon
      {"\x1b]11;rgb:ffff/ffff\x07", false},  // two channels
      {"\x1b]11;rgb:ffff/zz/ffff\x07", false},
      {"\x1b]11;rgb:ffff//ffff\x07", false},
      {"\x1b]11;rgb:8000/8000/8000\x07", true},  // just above half
      {"\x1b]11;rgb:7fff/7fff/7fff\x07", false},
      {"\x1b]11;rgb:0000/ffff/0000\x07", true},  // green weighs most
      {"\x1b]11;rgb:ffff/0000/0000\x07", false},
      {"\x1b]11;rgb:FFFF/FFFF/FFFF\x07", true},
      {"\x1b]11;rgba:ffff/ffff/ffff/ffff\x1b\\", true},
      {"\x1b]11;rgb:ffff/ffff/ffff/junk", true},               // a fourth piece is not read
      {"\x1b]11;rgb:ffff/ffff\x1b/ffff", false},               // cut at the escape: two channels
      {"\x1b]11;rgb:ffff/ffff/1ffffffffffffffff\x07", false},  // past 64 bits
  };
  for (const auto& c : cases) EXPECT_EQ(osc11BackgroundIsLight(c.answer), c.light) << c.answer;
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
      {"answer without rgb", {Bytes("\x1b]11;?\x07")}, 0, ""},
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

// Regression: a full probe read that ended on the escape and "[" of the
// attributes answer handed them on as an Escape key for the game.
TEST(ProbeCanvasBackground, AnOpeningAtTheEndOfAFullReadIsNoKey) {
  ScriptedTerminal term;
  term.reads = {{ProbeRead::Bytes, "\x1b]11;rgb:0000/0000/0000\x07\x1b[", true}};
  KeyDecoder decoder;
  std::string typed;
  EXPECT_EQ(probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed).bg, 0);
  EXPECT_EQ(typed, "");
  EXPECT_EQ(decoder.Feed("?62;"), std::nullopt);
  EXPECT_EQ(decoder.Feed("22c"), std::nullopt);
  EXPECT_EQ(decoder.Feed("j"), char32_t{'j'});
}

TEST(ProbeCanvasBackground, AnAnswerAfterTheWaitNeverBecomesKeys) {
  ScriptedTerminal term;
  term.reads = {Bytes("\x1b]11;rgb:ff")};  // the rest comes after the wait
  KeyDecoder decoder;
  std::string typed;
  EXPECT_EQ(probeCanvasBackground(term.Writer(), term.Reader(), decoder, typed).bg,
            canvasColorDark);
  EXPECT_EQ(decoder.Feed("ff/ffff/ffff\x1b"), std::nullopt);
  EXPECT_EQ(decoder.Feed("\\"), std::nullopt);
  EXPECT_EQ(decoder.Feed("\x1b[?62;c"), std::nullopt);
  EXPECT_EQ(decoder.Feed("r"), char32_t{'r'});
}

}  // namespace
}  // namespace tarnwick
