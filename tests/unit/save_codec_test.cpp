// The generic save codec on records made for the test: every supported field
// type survives a round trip, records of an older or newer shape still load,
// and forged type tables are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/save/codec.h"

namespace tarnwick {
namespace {

// Drives the save codec with small records made for the purpose instead of real game data.
// Encoding writes a header, a table describing the types, the id of the root type and then the
// values; decoding fills a record the caller already holds and returns an error text, empty on
// success. Some tests encode one shape and decode into another under the same record name, to show
// what happens to added, missing, moved and retyped fields. Others write the bytes by hand through
// a shared helper, so that the table or the values can lie.
enum Hue : int { HueRed = 0, HueGreen = 1, HueBlue = 2 };

struct Leaf {
  int A = 0;
  std::string B;
  TARNWICK_RECORD(Leaf, TARNWICK_FIELD(A), TARNWICK_FIELD(B))
};

// One field for each sort of type the codec handles, alone and nested in one another. A new sort
// of field belongs here, in Sample and in the checks of the round trip.
struct Everything {
  bool Flag = false;
  int Small = 0;
  std::int64_t Big = 0;
  std::uint8_t Byte = 0;
  std::uint64_t Huge = 0;
  Hue Colour = HueRed;
  double Real = 0;
  char32_t Glyph = U' ';
  std::string Text;
  std::vector<int> Numbers;
  std::vector<bool> Flags;
  std::map<int, std::map<int, Leaf>> Grid;
  std::optional<Leaf> Maybe;
  std::optional<int> MaybeNumber;
  std::unique_ptr<Leaf> Owned;
  std::vector<std::unique_ptr<Leaf>> Owners;
  std::vector<std::vector<Leaf>> Rows;
  std::map<int, std::vector<std::unique_ptr<Leaf>>> ByLevel;
  Leaf Nested;
  TARNWICK_RECORD(Everything, TARNWICK_FIELD(Flag), TARNWICK_FIELD(Small), TARNWICK_FIELD(Big),
                  TARNWICK_FIELD(Byte), TARNWICK_FIELD(Huge), TARNWICK_FIELD(Colour),
                  TARNWICK_FIELD(Real), TARNWICK_FIELD(Glyph), TARNWICK_FIELD(Text),
                  TARNWICK_FIELD(Numbers), TARNWICK_FIELD(Flags), TARNWICK_FIELD(Grid),
                  TARNWICK_FIELD(Maybe), TARNWICK_FIELD(MaybeNumber), TARNWICK_FIELD(Owned),
                  TARNWICK_FIELD(Owners), TARNWICK_FIELD(Rows), TARNWICK_FIELD(ByLevel),
                  TARNWICK_FIELD(Nested))
};

// Picks values at the edges: the lowest and highest 64-bit numbers, a negative map key, an empty
// text, a null owner and an empty row between full ones. MaybeNumber is left unset, so that
// absence is saved too.
Everything Sample() {
  Everything e;
  e.Flag = true;
  e.Small = -1;
  e.Big = std::numeric_limits<std::int64_t>::min();
  e.Byte = 255;
  e.Huge = std::numeric_limits<std::uint64_t>::max();
  e.Colour = HueBlue;
  e.Real = -2.5e-300;
  e.Glyph = U'\U0001F344';
  // The length of 10 is 3 + 1 + 6; without it the text would end at the zero byte.
  e.Text = std::string("nul\0inside", 10);
  e.Numbers = {0, 1, -1, 1 << 30};
  e.Flags = {true, false, true};
  e.Grid[3][7] = Leaf{5, "moss"};
  e.Grid[-1][0] = Leaf{6, ""};
  e.Maybe = Leaf{7, "maybe"};
  e.Owned = std::make_unique<Leaf>(Leaf{8, "owned"});
  e.Owners.push_back(std::make_unique<Leaf>(Leaf{9, "first"}));
  e.Owners.push_back(nullptr);
  e.Rows = {{Leaf{1, "a"}, Leaf{2, "b"}}, {}, {Leaf{3, "c"}}};
  e.ByLevel[25].push_back(std::make_unique<Leaf>(Leaf{10, "deep"}));
  e.Nested = Leaf{11, "nested"};
  return e;
}

TEST(SaveCodec, EveryFieldTypeSurvivesARoundTrip) {
  const std::string bytes = codec::Encode(Sample());
  Everything got;
  got.MaybeNumber = 4;  // present before, absent in the file: must come back absent
  got.Numbers = {99};   // a container is replaced, not appended to
  ASSERT_EQ(codec::Decode(bytes, got), "");
  EXPECT_TRUE(got.Flag);
  EXPECT_EQ(got.Small, -1);
  EXPECT_EQ(got.Big, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(got.Byte, 255);
  EXPECT_EQ(got.Huge, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(got.Colour, HueBlue);
  EXPECT_EQ(got.Real, -2.5e-300);
  EXPECT_EQ(got.Glyph, U'\U0001F344');
  EXPECT_EQ(got.Text, std::string("nul\0inside", 10));
  EXPECT_EQ(got.Numbers, (std::vector<int>{0, 1, -1, 1 << 30}));
  EXPECT_EQ(got.Flags, (std::vector<bool>{true, false, true}));
  // The sizes are checked before the entries, because [] on a map adds a missing key and would
  // hide its loss.
  ASSERT_EQ(got.Grid.size(), 2u);
  EXPECT_EQ(got.Grid[3][7].A, 5);
  EXPECT_EQ(got.Grid[3][7].B, "moss");
  EXPECT_EQ(got.Grid[-1][0].A, 6);
  ASSERT_TRUE(got.Maybe.has_value());
  EXPECT_EQ(got.Maybe->B, "maybe");
  EXPECT_FALSE(got.MaybeNumber.has_value());
  ASSERT_NE(got.Owned, nullptr);
  EXPECT_EQ(got.Owned->A, 8);
  ASSERT_EQ(got.Owners.size(), 2u);
  ASSERT_NE(got.Owners[0], nullptr);
  EXPECT_EQ(got.Owners[0]->B, "first");
  // A null owner keeps its place in the list, so the list still has two entries.
  EXPECT_EQ(got.Owners[1], nullptr);
  ASSERT_EQ(got.Rows.size(), 3u);
  EXPECT_EQ(got.Rows[0][1].B, "b");
  EXPECT_TRUE(got.Rows[1].empty());
  EXPECT_EQ(got.Rows[2][0].A, 3);
  ASSERT_EQ(got.ByLevel[25].size(), 1u);
  EXPECT_EQ(got.ByLevel[25][0]->B, "deep");
  EXPECT_EQ(got.Nested.A, 11);
  // Writing what was read gives the same bytes: nothing was lost or added.
  EXPECT_EQ(codec::Encode(got), bytes);
}

// The same record name in an older shape (no Extra) and a newer one (an
// extra field of every sort, and the old fields in another order).
struct OldLeaf {
  int A = 0;
  std::string B;
  // Written out by hand because the record has to be called "Leaf" although the type is not.
  static constexpr std::string_view kRecordName = "Leaf";
  static constexpr auto Fields() {
    using Self = OldLeaf;
    return std::tuple{TARNWICK_FIELD(A), TARNWICK_FIELD(B)};
  }
};

struct NewLeaf {
  // Stands first, so a reader that doesn't know it must step over a whole map of lists of records
  // before it gets to B.
  std::map<int, std::vector<Leaf>> Extra;
  std::string B;
  std::optional<double> Later;
  // Comes after B here but before it in OldLeaf, so fields have to be matched by name and not by
  // position.
  int A = 0;
  // Not zero, so a default that was kept can be told from a value that was cleared.
  int Defaulted = 7;
  static constexpr std::string_view kRecordName = "Leaf";
  static constexpr auto Fields() {
    using Self = NewLeaf;
    return std::tuple{TARNWICK_FIELD(Extra), TARNWICK_FIELD(B), TARNWICK_FIELD(Later),
                      TARNWICK_FIELD(A), TARNWICK_FIELD(Defaulted)};
  }
};

// Holds leaves of either shape under one record name, so that a file written with one can be read
// with the other. After follows the list and shows whether the reader is still in step once the
// leaves are done.
template <class L>
struct Holder {
  std::vector<L> Leaves;
  int After = 0;
  static constexpr std::string_view kRecordName = "Holder";
  static constexpr auto Fields() {
    using Self = Holder;
    return std::tuple{TARNWICK_FIELD(Leaves), TARNWICK_FIELD(After)};
  }
};

TEST(SaveCodec, NewerFileWithExtraFieldsLoadsInOlderReader) {
  Holder<NewLeaf> newer;
  // The second leaf keeps an empty Extra and no Later, so both filled and empty fields have to be
  // skipped.
  newer.Leaves.resize(2);
  newer.Leaves[0].A = 1;
  newer.Leaves[0].B = "one";
  newer.Leaves[0].Extra[4] = {Leaf{40, "x"}, Leaf{41, "y"}};
  newer.Leaves[0].Later = 0.5;
  newer.Leaves[1].A = 2;
  newer.After = 33;
  Holder<OldLeaf> older;
  ASSERT_EQ(codec::Decode(codec::Encode(newer), older), "");
  ASSERT_EQ(older.Leaves.size(), 2u);
  EXPECT_EQ(older.Leaves[0].A, 1);
  EXPECT_EQ(older.Leaves[0].B, "one");
  EXPECT_EQ(older.Leaves[1].A, 2);
  // The skipped fields were stepped over exactly: what follows still lines up.
  EXPECT_EQ(older.After, 33);
}

TEST(SaveCodec, OlderFileLackingAFieldKeepsTheDefault) {
  Holder<OldLeaf> older;
  older.Leaves = {OldLeaf{5, "five"}};
  older.After = 9;
  Holder<NewLeaf> newer;
  // Tells which fields the file described. Defaulted reads as 7 whether it was saved as 7 or not
  // saved at all, and only this record can tell the two apart.
  codec::FoundFields found;
  ASSERT_EQ(codec::Decode(codec::Encode(older), newer, &found), "");
  ASSERT_EQ(newer.Leaves.size(), 1u);
  EXPECT_EQ(newer.Leaves[0].A, 5);
  EXPECT_EQ(newer.Leaves[0].B, "five");
  EXPECT_EQ(newer.Leaves[0].Defaulted, 7);
  EXPECT_FALSE(newer.Leaves[0].Later.has_value());
  EXPECT_TRUE(found.Has<NewLeaf>("A"));
  EXPECT_FALSE(found.Has<NewLeaf>("Defaulted"));
}

// A field whose type changed between versions is skipped, not misread.
struct TextA {
  std::string A = "text";
  int B = 3;
  static constexpr std::string_view kRecordName = "Leaf";
  static constexpr auto Fields() {
    using Self = TextA;
    return std::tuple{TARNWICK_FIELD(A), TARNWICK_FIELD(B)};
  }
};

struct Narrow {
  std::int8_t A = 0;
  static constexpr std::string_view kRecordName = "Leaf";
  static constexpr auto Fields() {
    using Self = Narrow;
    return std::tuple{TARNWICK_FIELD(A)};
  }
};

TEST(SaveCodec, FieldOfAnotherTypeIsSkippedAndNumbersAreRangeChecked) {
  Leaf leaf{12, "b"};
  TextA changed;
  // Neither the type's default of 3 nor anything from the file: a skipped field keeps what the
  // target held before the decode.
  changed.B = 0;
  ASSERT_EQ(codec::Decode(codec::Encode(leaf), changed), "");
  EXPECT_EQ(changed.A, "text");
  EXPECT_EQ(changed.B, 0);  // B is a text in the file, an int here: skipped

  Narrow narrow;
  // -128 is the lowest value that fits the 8-bit field. 300 doesn't fit and fails the whole
  // decode, where a plain cast would quietly make it 44.
  ASSERT_EQ(codec::Decode(codec::Encode(Leaf{-128, ""}), narrow), "");
  EXPECT_EQ(narrow.A, -128);
  EXPECT_NE(codec::Decode(codec::Encode(Leaf{300, ""}), narrow), "");
}

// A chain of records through lists, to drive the nesting cap.
struct Node {
  std::vector<Node> Kids;
  TARNWICK_RECORD(Node, TARNWICK_FIELD(Kids))
};

TEST(SaveCodec, DeepNestingIsRefused) {
  // Hangs one child under the last, so the depth grows while every list has a single entry. The
  // pointer stays good because a list isn't added to again once its child is there.
  auto chain = [](int depth) {
    Node root;
    Node* at = &root;
    for (int i = 0; i < depth; ++i) {
      at->Kids.emplace_back();
      at = &at->Kids.back();
    }
    return root;
  };
  Node got;
  EXPECT_EQ(codec::Decode(codec::Encode(chain(20)), got), "");
  // The chain of 200 encodes without trouble; it is the reader that refuses. The cap lies
  // somewhere between the two depths.
  EXPECT_EQ(codec::Decode(codec::Encode(chain(200)), got), "save data nested too deeply");
}

// Forged files, built byte by byte: header, type table, root id, value.
std::string Forge(const std::function<void(codec::ByteWriter&)>& table,
                  const std::function<void(codec::ByteWriter&)>& value) {
  codec::ByteWriter w;
  // The same beginning as a real file, so that the reader gets past it and the forged part is what
  // it judges. The table callback must also write the root id, as no step here does.
  for (char c : codec::kMagic) w.Byte(static_cast<std::uint8_t>(c));
  w.Varint(codec::kLayout);
  table(w);
  value(w);
  return std::move(w.bytes());
}

TEST(SaveCodec, ForgedFilesAreErrors) {
  using codec::ByteWriter;
  // Holder: one record {Leaves: list of Leaf, After: int}, Leaf {A: int, B: string}.
  auto holderTable = [](ByteWriter& w) {
    // Three types follow, numbered from 16 in the order written: 16 is Holder, 17 the list and 18
    // Leaf. Scalars need no description and are referred to by their kind.
    w.Varint(3);
    w.Byte(codec::KindRecord);
    w.Text("Holder");
    w.Varint(2);
    w.Text("Leaves");
    // Points ahead to the list described next, so references can be checked only when the whole
    // table is known.
    w.Varint(17);
    w.Text("After");
    w.Varint(codec::KindInt);
    w.Byte(codec::KindList);
    w.Varint(18);
    w.Byte(codec::KindRecord);
    w.Text("Leaf");
    w.Varint(2);
    w.Text("A");
    w.Varint(codec::KindInt);
    w.Text("B");
    w.Varint(codec::KindString);
    // The root id closes the table: the file holds a Holder.
    w.Varint(16);
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  // The well-formed row proves the shared table good, so the rows built on it fail for their own
  // reason. The layout row swaps the byte at index 4, which comes right after the four bytes of
  // the magic. Counts and lengths are refused by comparing them with the data that is left, before
  // room is made for them.
  const Case cases[] = {
      {"well formed", Forge(holderTable, [](ByteWriter& w) { w.Varint(0), w.Signed(4); }), ""},
      {"wrong magic", "TWSX", "not a save file"},
      {"empty", "", "not a save file"},
      {"unknown layout",
       Forge([](ByteWriter& w) { w.Varint(0); }, [](ByteWriter&) {}).replace(4, 1, "\x02"),
       "unknown save layout"},
      {"count of 2^40 leaves",
       Forge(holderTable, [](ByteWriter& w) { w.Varint(std::uint64_t{1} << 40), w.Signed(4); }),
       "count larger than the save data"},
      {"text longer than the file",
       Forge(holderTable,
             [](ByteWriter& w) { w.Varint(1), w.Signed(1), w.Varint(1000), w.Signed(4); }),
       "text longer than the save data"},
      {"trailing bytes",
       Forge(holderTable, [](ByteWriter& w) { w.Varint(0), w.Signed(4), w.Byte(0); }),
       "unexpected data after the saved game"},
      {"reference to an undescribed type",
       Forge(
           [](ByteWriter& w) { w.Varint(1), w.Byte(codec::KindList), w.Varint(40), w.Varint(16); },
           [](ByteWriter& w) { w.Varint(0); }),
       "bad type reference in save data"},
      {"record without fields",
       Forge(
           [](ByteWriter& w) {
             // Values of such a record would take no bytes, so the length of a list of them
             // couldn't be weighed against the size of the file.
             w.Varint(1), w.Byte(codec::KindRecord), w.Text("Holder"), w.Varint(0), w.Varint(16);
           },
           [](ByteWriter&) {}),
       "record without fields in save data"},
      {"record holding itself",
       Forge(
           [](ByteWriter& w) {
             // The field refers to type 16, the record itself, with nothing between, so a value
             // would have no end. Node may hold itself because a list lies between, and a list can
             // be empty.
             w.Varint(1), w.Byte(codec::KindRecord), w.Text("Holder"), w.Varint(1), w.Text("Self"),
                 w.Varint(16), w.Varint(16);
           },
           [](ByteWriter&) {}),
       "record contains itself in save data"},
      {"unknown kind",
       Forge([](ByteWriter& w) { w.Varint(1), w.Byte(42), w.Varint(16); }, [](ByteWriter&) {}),
       "unknown type kind in save data"},
      {"root is a scalar",
       Forge([](ByteWriter& w) { w.Varint(0), w.Varint(codec::KindInt); },
             [](ByteWriter& w) { w.Signed(1); }),
       "bad type reference in save data"},
      {"root of another kind",
       Forge(
           [](ByteWriter& w) {
             // The table is sound and the value, an empty list, as well. Only the root is wrong, a
             // list where the caller's record is expected.
             w.Varint(1), w.Byte(codec::KindList), w.Varint(codec::KindInt), w.Varint(16);
           },
           [](ByteWriter& w) { w.Varint(0); }),
       "save data holds another kind of record"},
      {"overlong varint",
       Forge(holderTable,
             [](ByteWriter& w) {
               w.Varint(0);
               // Each byte carries seven bits and says that more follow, so ten of them make 70
               // bits, past the 64 a number can have. The zero after them would end the number.
               for (int i = 0; i < 10; ++i) w.Byte(0xff);
               w.Byte(0);
             }),
       "number too large in save data"},
  };
  for (const Case& c : cases) {
    // A fresh target for each row, so nothing decoded before a failure reaches the next one.
    Holder<Leaf> got;
    EXPECT_EQ(codec::Decode(c.bytes, got), c.error) << c.what;
  }
}

// Regression: a map field described as a scalar made the reader look up a
// type description with the scalar's id, outside the type table.
TEST(SaveCodec, ContainerFieldDescribedAsScalarIsSkipped) {
  for (int kind : {codec::KindBool, codec::KindInt, codec::KindFloat, codec::KindString}) {
    const std::string bytes = Forge(
        [kind](codec::ByteWriter& w) {
          // One record with three fields that are a map, a list and an optional in Everything but
          // a scalar in the forged table.
          w.Varint(1), w.Byte(codec::KindRecord), w.Text("Everything"), w.Varint(3);
          w.Text("Grid"), w.Varint(static_cast<std::uint64_t>(kind));
          w.Text("Rows"), w.Varint(static_cast<std::uint64_t>(kind));
          w.Text("Maybe"), w.Varint(static_cast<std::uint64_t>(kind));
          w.Varint(16);
        },
        [kind](codec::ByteWriter& w) {
          // One value for each of the three fields, in the size its kind takes. A wrong size would
          // shift the fields after it or leave bytes at the end, and either could make the decode
          // fail.
          for (int i = 0; i < 3; ++i) {
            if (kind == codec::KindFloat) {
              w.Float(1);
            } else if (kind == codec::KindString) {
              w.Text("x");
            } else {
              // One byte serves for both bool and int. Its value doesn't matter, since the field
              // is skipped.
              w.Byte(1);
            }
          }
        });
    Everything got;
    // No error is expected: a field of another type is passed over and the target stays as it was.
    EXPECT_EQ(codec::Decode(bytes, got), "") << kind;
    EXPECT_TRUE(got.Grid.empty());
    EXPECT_TRUE(got.Rows.empty());
    EXPECT_FALSE(got.Maybe.has_value());
  }
}

// A big record described with a single one-byte field: each list element
// costs the file one byte but the reader the whole record.
struct Heavy {
  int A = 0;
  Everything First;
  Everything Second;
  TARNWICK_RECORD(Heavy, TARNWICK_FIELD(A), TARNWICK_FIELD(First), TARNWICK_FIELD(Second))
};
struct Heavies {
  std::vector<Heavy> List;
  TARNWICK_RECORD(Heavies, TARNWICK_FIELD(List))
};

TEST(SaveCodec, MemoryIsBoundedByTheFileSize) {
  auto forge = [](std::size_t count) {
    return Forge(
        [](codec::ByteWriter& w) {
          w.Varint(3);
          w.Byte(codec::KindRecord), w.Text("Heavies"), w.Varint(1), w.Text("List"), w.Varint(17);
          w.Byte(codec::KindList), w.Varint(18);
          w.Byte(codec::KindRecord), w.Text("Heavy"), w.Varint(1), w.Text("A"),
              w.Varint(codec::KindInt);
          w.Varint(16);
        },
        [count](codec::ByteWriter& w) {
          // The count is honest, one byte for each element, so the check of counts against the
          // file's size lets it through. Only the limit on memory can stop it.
          w.Varint(count);
          for (std::size_t i = 0; i < count; ++i) w.Signed(1);
        });
  };
  // Each one-byte element costs the reader more than twice what a byte of file is allowed. If
  // Heavy shrank or the allowance grew, the test would prove nothing, so the build fails instead.
  static_assert(sizeof(Heavy) > 2 * codec::Decoder::kMemoryPerByte);
  Heavies got;
  // A hundred elements are over their share and still load, so small files are given some room; a
  // hundred thousand are not.
  EXPECT_EQ(codec::Decode(forge(100), got), "");
  EXPECT_EQ(got.List.size(), 100u);
  EXPECT_EQ(codec::Decode(forge(100000), got), "save data would take too much memory");
}

TEST(SaveCodec, EveryTruncationAndManyBitFlipsAreHandled) {
  const std::string bytes = codec::Encode(Sample());
  // Runs from the empty prefix to the one that lacks just the last byte. Each must be an error: a
  // cut file may not pass for a shorter save.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Everything got;
    EXPECT_NE(codec::Decode(bytes.substr(0, n), got), "") << "prefix of " << n << " bytes";
  }
  // Flipped bits may still decode (a changed number), but never crash or
  // run wild; the sanitizers in the test run watch for the rest.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      // Each round flips one bit of a fresh copy, so the damage doesn't add up. The result is
      // dropped because either outcome is allowed.
      std::string damaged = bytes;
      damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
      Everything got;
      (void)codec::Decode(damaged, got);
    }
  }
}

}  // namespace
}  // namespace tarnwick
