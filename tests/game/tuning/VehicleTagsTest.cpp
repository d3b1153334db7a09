// The part-slot tags and their save strings.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "common/VehicleTags.h"

using Tags = VehicleTags::Tags;

// The index doubles as the tag's number, so the string at i must look up to i and turn back into
// itself. insert(s).second is false for a string already in the set, so a duplicate fails with its
// text shown.
TEST(VehicleTagsTest, EverySaveStringRoundTripsAndTheyAreDistinct) {
  ASSERT_EQ(VehicleTags::count, 29);
  std::set<std::string_view> seen;
  for (int i = 0; i < VehicleTags::count; ++i) {
    const std::string_view s = VehicleTags::saveStrings[static_cast<std::size_t>(i)];
    EXPECT_EQ(static_cast<int>(VehicleTags::ToEnumList(s)), i) << s;
    EXPECT_EQ(VehicleTags::ToSaveString(VehicleTags::ToEnumList(s)), s);
    EXPECT_TRUE(seen.insert(s).second) << s;
  }
}

TEST(VehicleTagsTest, FixedValuesOfTheTable) {
  const std::pair<Tags, const char*> cases[] = {{Tags::Body, "body"},
                                                {Tags::Wheels, "wheels"},
                                                {Tags::PrimaryColor, "primary_color"},
                                                {Tags::RimSize, "rim_size"},
                                                {Tags::FuscaBackFender, "fusca_back_fender"}};
  for (auto [tag, text] : cases) EXPECT_EQ(VehicleTags::ToSaveString(tag), text);
  // Pinned numbers catch a tag inserted or moved ahead of these two, which would shift their
  // places in the table.
  EXPECT_EQ(static_cast<int>(Tags::RimSize), 24);
  EXPECT_EQ(static_cast<int>(Tags::Wheels), 12);
}

TEST(VehicleTagsTest, LookupIsExactAndCaseSensitive) {
  EXPECT_EQ(VehicleTags::ToEnumList("rim_size"), Tags::RimSize);
  // The misses vary case, outer spaces, the underscore and length; a miss gives -1 and does not
  // throw.
  for (const char* miss : {"RIM_SIZE", "Rim_size", "", " rim_size", "rim_size ", "rimsize", "rim"})
    EXPECT_EQ(static_cast<int>(VehicleTags::ToEnumList(miss)), -1) << '"' << miss << '"';
}

TEST(VehicleTagsTest, ValueOutsideTheTableIsAnIndexError) {
  // With 29 entries the valid values are 0 to 28, so these are the nearest ones outside. The -1 of
  // a failed lookup therefore throws here.
  EXPECT_THROW(VehicleTags::ToSaveString(static_cast<Tags>(29)), std::out_of_range);
  EXPECT_THROW(VehicleTags::ToSaveString(static_cast<Tags>(-1)), std::out_of_range);
}
