// Key decoding from the bytes of terminal reads: arrows, escape, multi-byte keys,
// and the terminal's answers to the start-up queries, which must never become keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/input.h"
#include "ui/keyqueue.h"
#include "ui/named_keys.h"

namespace tarnwick {
namespace {

TEST(KeyFromRead, OneReadMakesOneKey) {
  const struct {
    std::string read;
    char32_t key;
  } cases[] = {
      {"\x1b[A", 'k'}, {"\x1b[B", 'j'}, {"\x1b[C", 'l'}, {"\x1b[D", 'h'}, {"\x1bOA", 'k'},
      {"\x1bOD", 'h'}, {"\x1b", 27},    {"\x1b[5~", 27}, {"\x1b[Z", 27},  {"\x1bx", 27},
      {"\x1b[", 27},   {"é", 195},      {"a", 'a'},      {"ab", 'a'},     {"\r", 13},
      {"\x7f", 127},   {"", 0},         {"A", 'A'},      {"[A", '['},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromRead(c.read), c.key) << "read: " << c.read;
}

using std::chrono::milliseconds;

// One read and how long after the one before it arrived.
struct TimedRead {
  std::string bytes;
  int afterMs = 5;
};

// What the decoder hands on as typed for the reads, once nothing more came.
std::string TypedOf(KeyDecoder& decoder, const std::vector<TimedRead>& reads) {
  InputTime now{};
  std::string typed;
  for (const TimedRead& read : reads) {
    now += milliseconds(read.afterMs);
    typed += decoder.StripAnswers(read.bytes, now);
  }
  EXPECT_EQ(decoder.Expire(now + sequenceGap - milliseconds(1)), "")
      << "held to the end of the gap";
  typed += decoder.Expire(now + sequenceGap);
  EXPECT_FALSE(decoder.InsideAnswer());
  return typed;
}

// A colour answer, then the attributes answer, a byte a read, each byte 1 to
// 120 ms after the one before, as slow links and multiplexers deliver them.
std::vector<TimedRead> OneBytePerRead(std::string_view bytes) {
  static constexpr int kGaps[] = {1, 120, 37, 90, 3, 64, 119, 12};
  std::vector<TimedRead> reads;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    reads.push_back({std::string(1, bytes[i]), kGaps[i % std::size(kGaps)]});
  }
  return reads;
}

TEST(KeyDecoder, AnswersAreDroppedWhereverTheyArrive) {
  const std::string longBody(600, 'f');
  std::vector<TimedRead> trickled = OneBytePerRead("\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1b[?62;22c");
  trickled.push_back({"j"});
  const struct {
    const char* name;
    std::vector<TimedRead> reads;
    std::string typed;
  } cases[] = {
      {"plain keys and arrows", {{"j"}, {"\x1b[A"}, {"\x1bOD"}, {"\x1b"}}, "j\x1b[A\x1bOD\x1b"},
      // Regression: a late answer was read as keys and "r" refilled the water can.
      {"late colour answer in one read", {{"\x1b]11;rgb:ffff/ffff/ffff\x1b\\"}, {"r"}}, "r"},
      {"colour answer ended by BEL", {{"\x1b]11;rgb:0000/0000/0000\x07"}, {"w"}}, "w"},
      {"colour answer in four-byte reads",
       {{"\x1b]11"}, {";rgb"}, {":fff"}, {"f/ff"}, {"ff/f"}, {"fff\x1b"}, {"\\"}, {"j"}},
       "j"},
      // Regression: an answer fed a byte a read became keys ("r", "g", "b").
      {"colour and attributes answers a byte a read", trickled, "j"},
      {"key after the answer in the same read", {{"\x1b]11;rgb:0/0/0\x07q"}}, "q"},
      {"key before an answer that goes on in the next read",
       {{"x\x1b]1"}, {"1;rgb:0000/0000/0000\x07"}, {"k"}},
       "xk"},
      // Regression: the escape an answer was cut after became an Escape key.
      {"answer split right after its escape",
       {{"abc\x1b"}, {"]11;rgb:ffff/ffff/ffff\x07"}, {"j"}},
       "abcj"},
      // Regression: a split right after escape and "]" leaked the "]".
      {"answer split right after escape and ]", {{"\x1b]"}, {"11;rgb:0/0/0\x07", 120}, {"j"}}, "j"},
      {"attributes answer split after escape and [", {{"\x1b["}, {"?62c", 100}, {"j"}}, "j"},
      {"device attributes answer", {{"\x1b[?62;22c"}, {"l"}}, "l"},
      {"device attributes answer split", {{"\x1b[?6"}, {"2;1;4c"}, {"\x1b[C"}}, "\x1b[C"},
      {"both answers back to back", {{"\x1b]11;rgb:1/2/3\x1b\\\x1b[?1;2c"}, {"s"}}, "s"},
      {"escape key right after an answer", {{"\x1b]11;rgb:1/2/3\x07"}, {"\x1b"}}, "\x1b"},
      // Alt+] is the escape key and a "]": the game has no Alt keys.
      {"look-alike without digits is typed", {{"\x1b]"}, {"j"}, {"k"}}, "\x1b]jk"},
      {"opening alone past the gap is typed", {{"\x1b"}, {"]", 300}}, "\x1b]"},
      {"digits after escape and ] are typed", {{"\x1b]1"}, {"x"}}, "\x1b]1x"},
      // Regression: a control byte inside an answer handed the answer's rest on as keys.
      {"control byte inside an answer", {{"\x1b]11;rg\r"}, {"b:0/0/0\x07"}, {"j"}}, "j"},
      {"Ctrl-C inside an answer", {{"\x1b]11;rgb:0\x03"}, {"0/0/0\x1b\\q"}}, "q"},
      {"UTF-8 inside an answer", {{"\x1b]11;rgb:\xc3\xa9/0/0\x07j"}}, "j"},
      // Regression: a "Q" past byte 512 of an answer quit the game.
      {"answer past its bound is dropped to its end",
       {{"\x1b]11;"}, {longBody}, {"Q"}, {"\x1b\\j"}},
       "j"},
      {"answer past its bound without an end gives the keyboard back after the gap",
       {{"\x1b]11;"}, {longBody}, {"Q"}, {"j", 300}},
       "j"},
      {"8-bit colour answer", {{"\x9d"}, {"11;rgb:0/0/0\x9c"}, {"j"}}, "j"},
      {"8-bit attributes answer", {{"\x9b?62;22c"}, {"k"}}, "k"},
      {"attributes answer past its bound", {{"\x1b[?" + std::string(100, '1') + "c"}, {"Q"}}, "Q"},
      {"attributes answer cut by a byte it cannot hold", {{"\x1b[?62\rj"}}, "\rj"},
      {"a letter whose UTF-8 holds 0x9d is typed",
       {{"\xc3\x9d"}, {"\xe2\x9b\x8f"}},
       "\xc3\x9d\xe2\x9b\x8f"},
      {"a CSI that is no answer stays a key", {{"\x1b[1;5A"}}, "\x1b[1;5A"},
      // Late answers read four bytes at a time, cut after an opening.
      {"attributes answer cut after escape and [", {{"0\x1b["}, {"?62;"}, {"22c"}, {"j"}}, "0j"},
      {"colour answer cut after escape and ]",
       {{"ab\x1b]"}, {"11;r"}, {"gb:0/0/0\x07"}, {"j"}},
       "abj"},
      {"escape followed by a key", {{"ab\x1b"}, {"j"}, {"k"}}, "ab\x1bjk"},
      {"escape [ followed by an arrow letter", {{"ab\x1b["}, {"A"}, {"k"}}, "ab\x1b[Ak"},
      // An arrow key held down: its repeats are cut anywhere and must stay arrows.
      {"repeating arrow",
       {{"\x1b[A\x1b"}, {"[A\x1b["}, {"A\x1b[A"}, {"j"}},
       "\x1b[A\x1b[A\x1b[A\x1b[Aj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    EXPECT_EQ(TypedOf(decoder, c.reads), c.typed);
  }
}

// Mouse reports reach the key queue whole, in the one form it reads, however
// they were cut; reports that cannot be read are dropped whole.
TEST(KeyDecoder, MouseReportsArriveWhole) {
  std::vector<TimedRead> trickled = OneBytePerRead("\x1b[<0;12;5M");
  trickled.push_back({"j"});
  const struct {
    const char* name;
    std::vector<TimedRead> reads;
    std::string typed;
  } cases[] = {
      // Regression: the release after a click stopped the travel the click began.
      {"press, release and drag", {{"\x1b[<0;12;5M\x1b[<0;12;5m\x1b[<32;13;5M"}}, "\x1b[<0;12;5M"},
      {"a byte a read", trickled, "\x1b[<0;12;5Mj"},
      {"among keys", {{"a\x1b[<2;1;1Mb"}, {"\x1b[<64;3;3Mc"}}, "a\x1b[<2;1;1Mb\x1b[<64;3;3Mc"},
      {"old form", {{"\x1b[M !!"}, {"\x1b[M#\"!k"}, {"\x1b[M\"(#"}}, "\x1b[<0;1;1Mk\x1b[<2;8;3M"},
      {"too long", {{"\x1b[<" + std::string(80, '1') + ";1;1M"}, {"j"}}, "j"},
      {"no cell", {{"\x1b[<0;0;0M"}, {"j"}}, "j"},
      {"cut short and abandoned", {{"\x1b[<0;1"}, {"j", 300}}, "j"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    EXPECT_EQ(TypedOf(decoder, c.reads), c.typed);
  }
}

TEST(ParseMouseReport, ReadsButtonsCellsAndReleases) {
  using B = MouseEvent::Button;
  const struct {
    std::string report;
    std::optional<MouseEvent> event;
  } cases[] = {
      {"\x1b[<0;12;5M", MouseEvent{B::Left, 11, 4, false, false, false}},
      {"\x1b[<0;12;5m", MouseEvent{B::Left, 11, 4, true, false, false}},
      {"\x1b[<1;1;1M", MouseEvent{B::Middle, 0, 0, false, false, false}},
      {"\x1b[<2;80;24M", MouseEvent{B::Right, 79, 23, false, false, false}},
      {"\x1b[<64;3;4M", MouseEvent{B::WheelUp, 2, 3, false, false, false}},
      {"\x1b[<65;3;4M", MouseEvent{B::WheelDown, 2, 3, false, false, false}},
      {"\x1b[<32;3;4M", MouseEvent{B::Left, 2, 3, false, true, false}},
      {"\x1b[<4;3;4M", MouseEvent{B::Left, 2, 3, false, false, true}},
      {"\x1b[<128;3;4M", MouseEvent{B::Other, 2, 3, false, false, false}},
      {"\x1b[<0;0;4M", std::nullopt},
      {"\x1b[<0;3M", std::nullopt},
      {"\x1b[<0;3;4;5M", std::nullopt},
      {"\x1b[<0;3;4X", std::nullopt},
      {"\x1b[0;3;4M", std::nullopt},
      {"\x1b[<0;999999999;4M", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.report));
    const std::optional<MouseEvent> got = ParseMouseReport(c.report);
    ASSERT_EQ(got.has_value(), c.event.has_value());
    if (!got) continue;
    EXPECT_EQ(got->button, c.event->button);
    EXPECT_EQ(got->x, c.event->x);
    EXPECT_EQ(got->y, c.event->y);
    EXPECT_EQ(got->release, c.event->release);
    EXPECT_EQ(got->motion, c.event->motion);
    EXPECT_EQ(got->modified, c.event->modified);
  }
}

// An opening dropped with the keys before it stays dropped if it was typed,
// and an answer it opens is still consumed.
TEST(KeyDecoder, AnOpeningHeldWhenKeysAreDroppedIsDroppedWithThem) {
  const InputTime start{};
  {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.StripAnswers("\x1b", start), "");
    decoder.DropHeldKeys();
    EXPECT_EQ(decoder.Expire(start + sequenceGap), "");
  }
  {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.StripAnswers("\x1b", start), "");
    decoder.DropHeldKeys();
    EXPECT_EQ(decoder.StripAnswers("[<0;1;1Mj", start + milliseconds(50)), "\x1b[<0;1;1Mj");
  }
}

TEST(KeyDecoder, RemembersTheFirstColourAnswerAndTheAttributes) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.StripAnswers("a\x1b]11;rgb:ffff/0/0\x1b\\b", InputTime{}), "ab");
  EXPECT_FALSE(decoder.DeviceAttributesSeen());
  EXPECT_EQ(decoder.StripAnswers("\x1b]11;rgb:1/1/1\x07\x1b[?64c", InputTime{}), "");
  EXPECT_TRUE(decoder.DeviceAttributesSeen());
  EXPECT_EQ(decoder.TakeColourAnswer(), "\x1b]11;rgb:ffff/0/0\x1b\\");
  EXPECT_EQ(decoder.TakeColourAnswer(), std::nullopt);
}

// Regression: two keys typed while the start-up probe waited reached the game
// as one; the second was dropped.
TEST(KeyLength, KeysRunTogetherAreTakenOneByOne) {
  const struct {
    std::string bytes;
    std::vector<char32_t> keys;
  } cases[] = {
      {"jk", {'j', 'k'}},           {"\x1b[Aj", {'k', 'j'}},
      {"\x1bOD\x1b[B", {'h', 'j'}}, {"\x1b[5~q", {27, 'q'}},  // page up is an escape, whole
      {"\x1bxq", {27, 'x', 'q'}},                             // no Alt keys: Escape, x
      {"q\x1b", {'q', 27}},         {"\x1b[", {27}},
      {"éa", {195, 'a'}},           {"\xe2\x99\xa3\r", {0xe2, 13}},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> got;
    std::string_view rest = c.bytes;
    while (!rest.empty()) {
      const std::size_t n = KeyLength(rest);
      ASSERT_GT(n, 0u) << c.bytes;
      got.push_back(KeyFromRead(rest.substr(0, n)));
      rest.remove_prefix(n);
    }
    EXPECT_EQ(got, c.keys) << c.bytes;
  }
}

// Every key that arrives is taken, in order, whatever the reads look like.
TEST(KeyQueue, EveryKeyOfARunIsTakenInOrder) {
  const struct {
    std::string read;
    std::vector<char32_t> keys;
  } cases[] = {
      {"jjj", {'j', 'j', 'j'}},
      {"abcdef\r", {'a', 'b', 'c', 'd', 'e', 'f', 13}},
      {"\x1b[A\x1b[Bl", {KeyUp, KeyDown, 'l'}},  // arrows are keys of their own
      {"é€x", {0xc3, 0xe2, 'x'}},
      {"\x1bj", {27, 'j'}},  // escape followed at once by a key: Escape, then the key
      {"q\x1b]11;rgb:0/0/0\x07w", {'q', 'w'}},  // an answer among the keys
  };
  for (const auto& c : cases) {
    KeyQueue queue;
    queue.Add(c.read, InputTime{});
    queue.EndBurst();
    std::vector<char32_t> got;
    while (const std::optional<char32_t> key = queue.Next()) got.push_back(*key);
    EXPECT_EQ(got, c.keys) << c.read;
    EXPECT_FALSE(queue.HasBytes()) << c.read;
  }
}

// Regression: a key whose bytes were split over two reads became two keys (or
// an Escape and a stray letter).
TEST(KeyQueue, AKeySplitBetweenTwoReadsAtAnyByteIsOneKey) {
  const struct {
    std::string bytes;
    char32_t key;
  } cases[] = {
      {"\x1b[A", KeyUp},
      {"\x1bOD", KeyLeft},
      {"\x1b[5~", KeyPageUp},
      {"\x1b[1;5C", KeyRight},
      {"é", 0xc3},
      {"€", 0xe2},
      {"\xf0\x9f\x98\x80", 0xf0},
  };
  for (const auto& c : cases) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(c.bytes) << " cut at " << cut);
      KeyQueue queue;
      queue.Add(c.bytes.substr(0, cut), InputTime{});
      EXPECT_EQ(queue.Next(), std::nullopt) << "the rest is still coming";
      EXPECT_TRUE(queue.Incomplete());
      EXPECT_TRUE(queue.HasBytes()) << "a key has started to arrive";
      queue.Add(c.bytes.substr(cut) + "j", InputTime{});
      EXPECT_EQ(queue.Next(), c.key);
      EXPECT_EQ(queue.Next(), U'j');
      EXPECT_EQ(queue.Next(), std::nullopt);
    }
  }
}

// The keys a queue gives for the reads, taken as they become whole; the
// burst ends after every read, or only after the last. Nothing is left over.
std::vector<char32_t> KeysOfReads(const std::vector<std::string>& reads, bool burstEndsEachRead) {
  KeyQueue queue;
  std::vector<char32_t> got;
  const auto take = [&] {
    while (const std::optional<char32_t> key = queue.Next()) got.push_back(*key);
  };
  for (std::size_t i = 0; i < reads.size(); ++i) {
    queue.Add(reads[i], InputTime{});
    take();
    if (burstEndsEachRead || i + 1 == reads.size()) {
      queue.EndBurst();
      EXPECT_FALSE(queue.Incomplete());
      take();
    }
  }
  EXPECT_FALSE(queue.HasBytes());
  return got;
}

// Regression: Escape and a letter typed within the key gap were joined into
// one "Alt" key and read as Escape; the letter was lost. The game has no Alt
// keys: whatever does not open a sequence ("[" or "O") is a key of its own,
// however the bytes are cut into reads.
TEST(KeyQueue, AKeyTypedRightAfterEscapeIsKept) {
  const struct {
    std::vector<std::string> reads;  // one burst: nothing ends it between reads
    std::vector<char32_t> keys;
  } cases[] = {
      {{"\x1b", "j"}, {27, 'j'}},
      {{"\x1bj"}, {27, 'j'}},
      {{"\x1b", "Q"}, {27, 'Q'}},
      {{"\x1b", "\x1b"}, {27, 27}},
      {{"\x1b\x1b", "i"}, {27, 27, 'i'}},
      {{"\x1b", "\r"}, {27, 13}},
      {{"\x1b", "]", "x"}, {27, ']', 'x'}},
      {{"\x1b]", "j"}, {27, ']', 'j'}},
      {{"\x1b]1", "x"}, {27, ']', '1', 'x'}},
      {{"\x1b", "\xc3\xa9"}, {27, 0xc3}},
      {{"\x1b", "[A"}, {KeyUp}},  // an arrow cut after its escape stays an arrow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reads));
    EXPECT_EQ(KeysOfReads(c.reads, /*burstEndsEachRead=*/false), c.keys);
  }
}

// Nothing followed in time: a lone escape is the Escape key, and a key cut
// short counts as it stands; the bytes after it are keys of their own.
TEST(KeyQueue, WhatIsHeldWhenTheBurstEndsCountsAsTyped) {
  const struct {
    std::vector<std::string> reads;  // the burst ends after each
    std::vector<char32_t> keys;
  } cases[] = {
      {{"\x1b"}, {27}},
      {{"j\x1b", "k"}, {'j', 27, 'k'}},
      {{"\x1b[", "A"}, {27, 'A'}},
      {{"\xc3", "a"}, {0xc3, 'a'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reads));
    EXPECT_EQ(KeysOfReads(c.reads, /*burstEndsEachRead=*/true), c.keys);
  }
}

TEST(KeyQueue, DroppingKeepsOnlyTheKeysThatLeaveOrSuspend) {
  KeyQueue queue;
  queue.Add("jj\x03k\x1ak\x1b", InputTime{});
  queue.Drop();
  EXPECT_EQ(queue.Next(), KeyInterrupt);
  EXPECT_EQ(queue.Next(), KeySuspend);
  EXPECT_EQ(queue.Next(), std::nullopt);
  EXPECT_FALSE(queue.HasBytes());
  queue.Add("\x1b]11;rgb:0/0/0\x07", InputTime{});  // an answer is still no key after a drop
  EXPECT_FALSE(queue.HasBytes());
}

}  // namespace
}  // namespace tarnwick
