// The calendar's geometry as pure functions: the cells and items of each view, what lies under a
// point, the year view's days, and what the context menu offers where.

#include "CalendarLayout.h"

#include "CalendarHitTest.h"
#include "CalendarMenuPlan.h"
#include "DayGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace kvr::calendar;

// Box values read left, top, right, bottom; the right and bottom values lie on the next grid line
// or the window edge.
struct CellCase
{
    CalendarViewMode mode;
    QSize client;
    int index;
    Box expected;
};

TEST(CalendarLayoutTest, CellsSplitTheSpaceBelowTheBarsAndLeaveTheGridLinesFree)
{
    // Week at 700 wide puts column lines at i * 700 / 7, so column 3 runs from 301 to the line at
    // 400; the bars take 40 pixels, 20 in the day and year views. Month at 460 high has six rows
    // of 70 from y 40, so row 1 starts at 111. Year at 800 x 620 has four columns and three rows
    // of 200, so cell 9 is row 2, column 1. At 703 wide the line before column 6 is at 6 * 703 / 7
    // = 602.
    const CellCase cases[] = {
        {CalendarViewMode::Day, {500, 300}, 0, {0, 20, 500, 300}},
        {CalendarViewMode::Week, {700, 300}, 0, {0, 40, 100, 300}},
        {CalendarViewMode::Week, {700, 300}, 3, {301, 40, 400, 300}},
        {CalendarViewMode::Month, {700, 460}, 0, {0, 40, 100, 110}},
        {CalendarViewMode::Month, {700, 460}, 8, {101, 111, 200, 180}},
        {CalendarViewMode::Month, {700, 460}, 41, {601, 391, 700, 460}},
        {CalendarViewMode::Year, {800, 620}, 9, {201, 421, 400, 620}},
        // A width that does not divide evenly: the last column takes the rest.
        {CalendarViewMode::Month, {703, 460}, 6, {603, 40, 703, 110}},
    };
    for (const CellCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(test.mode) << " cell " << test.index);
        const std::vector<Box> cells = LayOutCells(test.mode, test.client);
        const GridShape shape = ShapeOf(test.mode);
        ASSERT_EQ(static_cast<int>(cells.size()), shape.columns * shape.rows);
        EXPECT_EQ(cells[static_cast<std::size_t>(test.index)], test.expected);
    }
}

TEST(CalendarLayoutTest, ItemsStackByViewAndTheMonthHasOneCountBoxOfEachKind)
{
    // Day view: reminders fill the left half and web updates the right, side by side from just
    // below the cell top, each item one 18-pixel step below the last.
    const CellItems day = LayOutItems(CalendarViewMode::Day, {0, 20, 500, 300}, 2, 1);
    EXPECT_EQ(day.reminders, (std::vector<Box>{{2, 21, 248, 38}, {2, 39, 248, 56}}));
    EXPECT_EQ(day.webUpdates, (std::vector<Box>{{252, 21, 498, 38}}));

    // Week view: one column, with web updates stacked after the reminders, starting 21 pixels
    // below the cell top at 40.
    const CellItems week = LayOutItems(CalendarViewMode::Week, {301, 40, 400, 300}, 2, 1);
    EXPECT_EQ(week.reminders, (std::vector<Box>{{303, 61, 398, 78}, {303, 79, 398, 96}}));
    EXPECT_EQ(week.webUpdates, (std::vector<Box>{{303, 97, 398, 114}}));

    // Month view: one count box of each kind near the cell bottom, laid out with no reminders and
    // seven web updates alike; the year view lays out no items at all.
    const CellItems month = LayOutItems(CalendarViewMode::Month, {101, 111, 200, 180}, 0, 7);
    EXPECT_EQ(month.reminders, (std::vector<Box>{{103, 160, 148, 178}}));
    EXPECT_EQ(month.webUpdates, (std::vector<Box>{{152, 160, 198, 178}}));

    const CellItems year = LayOutItems(CalendarViewMode::Year, {201, 421, 400, 620}, 3, 3);
    EXPECT_TRUE(year.reminders.empty() && year.webUpdates.empty());
}

// Expected hit: column and row are -1 where none applies, and the item fields count from 1, with 0
// meaning no item of that kind.
struct HitCase
{
    const char* what;
    CalendarViewMode mode;
    QPoint point;
    CalendarHit::Zone zone;
    int column;
    int row;
    int reminderItem;
    int webUpdateItem;
};

TEST(CalendarLayoutTest, HitTestFindsBarsCellsHeaderStripsAndItems)
{
    const std::vector<Box> monthCells = LayOutCells(CalendarViewMode::Month, {700, 460});
    // Month items are laid out with zero counts, yet the count box cases below still hit them.
    std::vector<CellItems> monthItems;
    for (const Box& cell : monthCells)
        monthItems.push_back(LayOutItems(CalendarViewMode::Month, cell, 0, 0));
    const std::vector<Box> weekCells = LayOutCells(CalendarViewMode::Week, {700, 300});
    std::vector<CellItems> weekItems;
    for (const Box& cell : weekCells)
        weekItems.push_back(LayOutItems(CalendarViewMode::Week, cell, 2, 1));
    const std::vector<Box> dayCells = LayOutCells(CalendarViewMode::Day, {500, 300});
    const std::vector<CellItems> dayItems{LayOutItems(CalendarViewMode::Day, dayCells[0], 2, 1)};
    const std::vector<Box> yearCells = LayOutCells(CalendarViewMode::Year, {800, 620});
    const std::vector<CellItems> yearItems(yearCells.size());

    // On the weekday bar x 100 counts as column 0, while the same x in the cells is a grid line
    // that hits nothing. y 115 lies in the top strip of the cell starting at 111. In the week, y
    // 100 is the third item, the first web update after two reminders. In the day view, x 250 lies
    // in the gap between the halves at 248 and 252. The year cell's top strip at y 425 counts as
    // plain cell.
    const HitCase cases[] = {
        {"title bar", CalendarViewMode::Month, {50, 10}, CalendarHit::Bar, -1, -1, 0, 0},
        {"weekday bar", CalendarViewMode::Month, {150, 30}, CalendarHit::Bar, 1, -1, 0, 0},
        {"weekday bar on a separator", CalendarViewMode::Month, {100, 30}, CalendarHit::Bar, 0, -1, 0, 0},
        {"header strip", CalendarViewMode::Month, {150, 115}, CalendarHit::CellHeader, 1, 1, 0, 0},
        {"cell", CalendarViewMode::Month, {150, 140}, CalendarHit::Cell, 1, 1, 0, 0},
        {"reminder count box", CalendarViewMode::Month, {120, 165}, CalendarHit::Item, 1, 1, 1, 0},
        {"web update count box", CalendarViewMode::Month, {170, 165}, CalendarHit::Item, 1, 1, 0, 1},
        {"vertical grid line", CalendarViewMode::Month, {100, 140}, CalendarHit::None, -1, -1, 0, 0},
        {"horizontal grid line", CalendarViewMode::Month, {150, 110}, CalendarHit::None, -1, -1, 0, 0},
        {"week reminder", CalendarViewMode::Week, {350, 70}, CalendarHit::Item, 3, 0, 1, 0},
        {"week web update after the reminders",
         CalendarViewMode::Week,
         {350, 100},
         CalendarHit::Item,
         3,
         0,
         0,
         1},
        {"week cell below its items", CalendarViewMode::Week, {350, 200}, CalendarHit::Cell, 3, 0, 0, 0},
        {"day reminder", CalendarViewMode::Day, {100, 45}, CalendarHit::Item, 0, 0, 2, 0},
        {"day web update", CalendarViewMode::Day, {300, 25}, CalendarHit::Item, 0, 0, 0, 1},
        {"day between the halves", CalendarViewMode::Day, {250, 25}, CalendarHit::Cell, 0, 0, 0, 0},
        {"year month", CalendarViewMode::Year, {300, 500}, CalendarHit::Cell, 1, 2, 0, 0},
        {"year top strip is no header", CalendarViewMode::Year, {300, 425}, CalendarHit::Cell, 1, 2, 0, 0},
    };
    for (const HitCase& test : cases) {
        SCOPED_TRACE(test.what);
        const std::vector<Box>& cells = test.mode == CalendarViewMode::Month  ? monthCells
                                        : test.mode == CalendarViewMode::Week ? weekCells
                                        : test.mode == CalendarViewMode::Day  ? dayCells
                                                                              : yearCells;
        const std::vector<CellItems>& items = test.mode == CalendarViewMode::Month  ? monthItems
                                              : test.mode == CalendarViewMode::Week ? weekItems
                                              : test.mode == CalendarViewMode::Day  ? dayItems
                                                                                    : yearItems;
        const CalendarHit hit = HitTest(test.mode, cells, items, test.point);
        EXPECT_EQ(hit, (CalendarHit{test.zone, test.column, test.row, test.reminderItem, test.webUpdateItem,
                                    test.point}));
    }
}

TEST(CalendarLayoutTest, YearViewMapsPointsToDaysAndItsFontNeverVanishes)
{
    const Box cell{201, 421, 400, 620};
    // Days start 40 pixels below the cell top (461 here), in seven columns over the 199-pixel
    // width and six rows over the remaining 159; the corners of that area give days (0, 0) and (6,
    // 5), and y 440 above it is outside.
    const YearDayPosition topLeft = YearDayAt(cell, {201, 461});
    EXPECT_TRUE(topLeft.inside);
    EXPECT_EQ(std::pair(topLeft.column, topLeft.row), std::pair(0, 0));
    const YearDayPosition bottomRight = YearDayAt(cell, {399, 619});
    EXPECT_TRUE(bottomRight.inside);
    EXPECT_EQ(std::pair(bottomRight.column, bottomRight.row), std::pair(6, 5));
    EXPECT_FALSE(YearDayAt(cell, {300, 440}).inside);

    // For day (6, 5): left = 201 + 6 * 199 / 7 + 1 = 372 and top = 461 + 5 * 159 / 6 = 593, with
    // integer division.
    EXPECT_EQ(YearDayBox(cell, 6, 5), (Box{201 + 6 * 199 / 7 + 1, 461 + 5 * 159 / 6,
                                           201 + 6 * 199 / 7 + 1 + 28 - 1, 461 + 5 * 159 / 6 + 26}));

    // Rows of 26 pixels and columns of 28 allow 19 and 17 pixels; the smaller wins.
    EXPECT_EQ(YearDayPixelSize(cell), 17);
    // In a wide, low cell the rows are the tighter limit.
    EXPECT_EQ(YearDayPixelSize({0, 20, 700, 100}), 4);
    // A window shrunk until the days have no room keeps a font that exists.
    EXPECT_EQ(YearDayPixelSize({0, 20, 30, 50}), 1);
    EXPECT_EQ(YearDayPixelSize({0, 20, 3, 21}), 1);
}

TEST(CalendarLayoutTest, DayGridLaysMonthsOutFromTheWeekdayOfTheFirst)
{
    const DayGrid grid;
    // January 2006 begins on a Sunday; February 2004 has 29 days; February 2005 begins on a Tuesday.
    EXPECT_EQ(grid.Day(2006, 1, 0, 0), 1);
    EXPECT_EQ(grid.Day(2006, 1, 2, 4), 31);
    EXPECT_EQ(grid.Day(2006, 1, 3, 4), -1);
    EXPECT_EQ(grid.Day(2004, 2, 0, 4), 29);
    EXPECT_EQ(grid.Day(2005, 2, 1, 0), -1);
    EXPECT_EQ(grid.Day(2005, 2, 2, 0), 1);
    // February 2005 starts at column 2: row 4, column 1 is 28 + 1 - 2 + 1 = 28, the last day.
    EXPECT_EQ(grid.Day(2005, 2, 1, 4), 28);
    EXPECT_EQ(grid.Day(2005, 2, 2, 4), -1);
    EXPECT_EQ(grid.Day(2035, 12, 1, 5), 31);
    // Row 2 of December 1999 and of January 2036 would fall mid-month, yet both give -1: those
    // months lie outside the grid's range, unlike December 2035.
    EXPECT_EQ(grid.Day(1999, 12, 3, 2), -1);
    EXPECT_EQ(grid.Day(2036, 1, 3, 2), -1);
}

TEST(CalendarLayoutTest, StoredViewModesOutsideTheFourViewsShowTheYear)
{
    EXPECT_EQ(ViewModeFromSetting(0), CalendarViewMode::Day);
    EXPECT_EQ(ViewModeFromSetting(2), CalendarViewMode::Month);
    EXPECT_EQ(ViewModeFromSetting(4), CalendarViewMode::Year);
    // 4 and -1 both lie outside the four stored views, and both show the year.
    EXPECT_EQ(ViewModeFromSetting(-1), CalendarViewMode::Year);
}

struct MenuCase
{
    const char* what;
    CalendarViewMode mode;
    CalendarHit hit;
    bool transient;
    bool locked;
    CalendarMenuPlan expected;
};

TEST(CalendarLayoutTest, ContextMenuOffersWhatTheHitAllows)
{
    const CalendarHit reminder{CalendarHit::Item, 2, 0, 1, 0, {}};
    const CalendarHit webUpdate{CalendarHit::Item, 2, 0, 0, 1, {}};
    const CalendarHit cell{CalendarHit::Cell, 2, 0, 0, 0, {}};
    const CalendarHit bar{CalendarHit::Bar, -1, -1, 0, 0, {}};
    using enum CalendarViewMode;
    // Only the bar turns the second plan field false; a lock keeps the web update target but turns
    // the last field false, while a transient reminder and a month count box get no target at all.
    const MenuCase cases[] = {
        {"reminder", Week, reminder, false, false, {Week, true, MenuTarget::Reminder, true}},
        {"locked web update", Day, webUpdate, false, true, {Day, true, MenuTarget::WebUpdate, false}},
        {"transient reminder", Week, reminder, true, false, {Week, true, MenuTarget::None, false}},
        {"month count box", Month, reminder, false, false, {Month, true, MenuTarget::None, false}},
        {"empty cell", Week, cell, false, false, {Week, true, MenuTarget::None, false}},
        {"bar", Year, bar, false, false, {Year, false, MenuTarget::None, false}},
    };
    for (const MenuCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(PlanContextMenu(test.mode, test.hit, test.transient, test.locked), test.expected);
    }
}

} // namespace
