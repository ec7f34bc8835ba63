// Key decoding from the bytes of terminal reads: arrows, escape, multi-byte keys,
// and the terminal's answers to the start-up queries, which must never become keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/input.h"
#include "ui/keyqueue.h"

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

// Each case is a run of reads and what GetKey would make of each one (nothing:
// the read held only an answer, or part of one, and GetKey reads again).
struct ReadsCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::optional<char32_t>> keys;
};

TEST(KeyDecoder, AnswersAreDroppedWhereverTheyArrive) {
  const std::optional<char32_t> none;
  const ReadsCase cases[] = {
      {"plain keys and arrows", {"j", "\x1b[A", "\x1bOD", "\x1b"}, {'j', 'k', 'h', 27}},
      // Regression: a late answer was read as keys and "r" refilled the water can.
      {"late colour answer in one read", {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\", "r"}, {none, 'r'}},
      {"colour answer ended by BEL", {"\x1b]11;rgb:0000/0000/0000\x07", "w"}, {none, 'w'}},
      {"colour answer in four-byte reads",
       {"\x1b]11", ";rgb", ":fff", "f/ff", "ff/f", "fff\x1b", "\\", "j"},
       {none, none, none, none, none, none, none, 'j'}},
      {"key after the answer in the same read", {"\x1b]11;rgb:0/0/0\x07q"}, {'q'}},
      {"key before an answer that goes on in the next read",
       {"x\x1b]1", "1;rgb:0000/0000/0000\x07", "k"},
       {'x', none, 'k'}},
      {"answer split right after its escape",
       {"abc\x1b", "]11;rgb:ffff/ffff/ffff\x07", "j"},
       {'a', none, 'j'}},
      {"device attributes answer", {"\x1b[?62;22c", "l"}, {none, 'l'}},
      {"device attributes answer split", {"\x1b[?6", "2;1;4c", "\x1b[C"}, {none, none, 'l'}},
      {"both answers back to back", {"\x1b]11;rgb:1/2/3\x1b\\\x1b[?1;2c", "s"}, {none, 's'}},
      {"escape key right after an answer", {"\x1b]11;rgb:1/2/3\x07", "\x1b"}, {none, 27}},
      // Regression: Alt+] (escape and "]" in one read) was swallowed instead of
      // being the escape key that read makes.
      {"look-alike without digits is the escape key", {"\x1b]", "j", "k"}, {27, 'j', 'k'}},
      {"answer split right after escape and ]",
       {"\x1b]", "11;rgb:0/0/0\x07", "j"},
       {27, none, 'j'}},
      {"attributes answer split right after escape and [", {"\x1b[", "?62c", "j"}, {27, none, 'j'}},
      {"look-alike cut by a control byte", {"\x1b]11;rg", "\r"}, {none, 13}},
      {"look-alike past its bound gives the keyboard back",
       {"\x1b]11;", std::string(600, 'a'), "j"},
       {none, 'a', 'j'}},
      {"a CSI that is no answer stays a key", {"\x1b[1;5A"}, {27}},
  };
  for (const ReadsCase& c : cases) {
    KeyDecoder decoder;
    ASSERT_EQ(c.reads.size(), c.keys.size()) << c.name;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_EQ(decoder.Feed(c.reads[i]), c.keys[i]) << c.name << ", read " << i;
    }
    EXPECT_FALSE(decoder.InsideAnswer()) << c.name;
  }
}

// Regression: late answers arrive in one burst and are read four bytes at a time;
// a read ending on the escape (or escape and "[") of the next answer gave an
// Escape key, and the rest of that answer became keys.
TEST(KeyDecoder, AnOpeningCutByAFullReadWaitsForTheBytesBehindIt) {
  const std::optional<char32_t> none;
  const struct {
    const char* name;
    std::vector<std::string> reads;  // every read but the last has more waiting
    std::vector<std::optional<char32_t>> keys;
  } cases[] = {
      {"attributes answer cut after escape and [",
       {"0\x07\x1b[", "?62;", "22c", "j"},
       {'0', none, none, 'j'}},
      {"attributes answer cut after the escape",
       {"00\x07\x1b", "[?62", ";22c", "j"},
       {'0', none, none, 'j'}},
      {"colour answer cut after escape and ]",
       {"ab\x1b]", "11;r", "gb:0/0/0\x07", "j"},
       {'a', none, none, 'j'}},
      // The bytes behind turned out to be keys: the escape is the key of that read.
      {"escape followed by a key", {"ab\x1b", "j", "k"}, {'a', 27, 'k'}},
      {"escape [ followed by an arrow letter", {"ab\x1b[", "A", "k"}, {'a', 'k', 'k'}},
      // An arrow key held down: its repeats are cut anywhere and must stay arrows.
      {"repeating arrow", {"\x1b[A\x1b", "[A\x1b[", "A\x1b[A", "j"}, {'k', 'k', 'k', 'j'}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    ASSERT_EQ(c.reads.size(), c.keys.size()) << c.name;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      const bool moreWaiting = i + 1 < c.reads.size();
      EXPECT_EQ(decoder.Feed(c.reads[i], moreWaiting), c.keys[i]) << c.name << ", read " << i;
    }
    EXPECT_FALSE(decoder.InsideAnswer()) << c.name;
  }
}

TEST(KeyDecoder, RemembersTheFirstColourAnswerAndTheAttributes) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.StripAnswers("a\x1b]11;rgb:ffff/0/0\x1b\\b"), "ab");
  EXPECT_FALSE(decoder.DeviceAttributesSeen());
  EXPECT_EQ(decoder.StripAnswers("\x1b]11;rgb:1/1/1\x07\x1b[?64c"), "");
  EXPECT_TRUE(decoder.DeviceAttributesSeen());
  EXPECT_EQ(decoder.TakeColourAnswer(), "\x1b]11;rgb:ffff/0/0\x1b\\");
  EXPECT_EQ(decoder.TakeColourAnswer(), std::nullopt);
}

TEST(KeyDecoder, AnEmptyReadGivesZero) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed(""), char32_t{0});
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
      {"\x1b[A\x1b[Bl", {'k', 'j', 'l'}},
      {"é€x", {0xc3, 0xe2, 'x'}},
      {"\x1bj", {27, 'j'}},  // escape followed at once by a key: Escape, then the key
      {"q\x1b]11;rgb:0/0/0\x07w", {'q', 'w'}},  // an answer among the keys
  };
  for (const auto& c : cases) {
    KeyQueue queue;
    queue.Add(c.read);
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
      {"\x1b[A", 'k'},
      {"\x1bOD", 'h'},
      {"\x1b[5~", 27},
      {"\x1b[1;5C", 27},
      {"é", 0xc3},
      {"€", 0xe2},
      {"\xf0\x9f\x98\x80", 0xf0},
  };
  for (const auto& c : cases) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(c.bytes) << " cut at " << cut);
      KeyQueue queue;
      queue.Add(c.bytes.substr(0, cut));
      EXPECT_EQ(queue.Next(), std::nullopt) << "the rest is still coming";
      EXPECT_TRUE(queue.Incomplete());
      EXPECT_TRUE(queue.HasBytes()) << "a key has started to arrive";
      queue.Add(c.bytes.substr(cut) + "j");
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
    queue.Add(reads[i]);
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
      {{"\x1b", "[A"}, {'k'}},  // an arrow cut after its escape stays an arrow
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
  queue.Add("jj\x03k\x1ak\x1b");
  queue.Drop();
  EXPECT_EQ(queue.Next(), KeyInterrupt);
  EXPECT_EQ(queue.Next(), KeySuspend);
  EXPECT_EQ(queue.Next(), std::nullopt);
  EXPECT_FALSE(queue.HasBytes());
  queue.Add("\x1b]11;rgb:0/0/0\x07");  // an answer is still no key after a drop
  EXPECT_FALSE(queue.HasBytes());
}

}  // namespace
}  // namespace tarnwick
