/*
 * Tests GridSlots<int, 8>, a container of fixed capacity: add appends until the container is full,
 * get and remove take an index and return nothing at or past the count, and remove moves the later
 * items down one place.
 */
#include "GridSlots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Reads every item through get, from index 0 up to count - 1.
std::vector<int> contents(const GridSlots<int, 8>& slots)
{
    std::vector<int> items;
    for (std::uint32_t i = 0; i < slots.count(); ++i) items.push_back(*slots.get(i));
    return items;
}

} // namespace

TEST(GridSlots, ANewContainerHasNoSlotInUse)
{
    GridSlots<int, 8> slots;
    EXPECT_EQ(slots.count(), 0u);
    EXPECT_FALSE(slots.get(0));
    EXPECT_FALSE(slots.remove(0));
    // "No tab" is the largest index.
    EXPECT_FALSE(slots.get(std::uint32_t(-1)));
    EXPECT_EQ(slots.count(), 0u);
}

struct RemoveCase {
    std::uint32_t index;
    std::vector<int> left;
};

class GridSlotsRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(GridSlotsRemove, MovesTheLaterItemsDown)
{
    GridSlots<int, 8> slots;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(slots.add(i));
    const RemoveCase& c = GetParam();
    // Index 3 and the largest index both lie past the three items, so remove returns nothing and
    // all three stay.
    const bool inRange = c.index < 3;
    EXPECT_EQ(slots.remove(c.index).has_value(), inRange);
    EXPECT_EQ(contents(slots), c.left);
    // The next item goes after the ones left.
    ASSERT_TRUE(slots.add(9));
    EXPECT_EQ(*slots.get(slots.count() - 1), 9);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSlotsRemove,
                         ::testing::Values(RemoveCase{0, {2, 3}}, RemoveCase{1, {1, 3}}, RemoveCase{2, {1, 2}},
                                           RemoveCase{3, {1, 2, 3}}, RemoveCase{std::uint32_t(-1), {1, 2, 3}}));

TEST(GridSlots, AFullContainerStoresNothingMore)
{
    GridSlots<int, 8> slots;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(slots.add(i));
    EXPECT_TRUE(slots.full());
    EXPECT_FALSE(slots.add(99));
    EXPECT_EQ(slots.count(), 8u);
    EXPECT_EQ(*slots.get(7), 7);
    // Freeing index 0 moves everything down, so the new item lands at index 7.
    slots.remove(0);
    EXPECT_TRUE(slots.add(99));
    EXPECT_EQ(*slots.get(7), 99);
}

TEST(GridSlots, TheEditorsContainerHolds1024)
{
    // With no capacity given, the container holds 1024 items.
    EXPECT_EQ((GridSlots<int*>::kCapacity), 1024u);
}
