#include "TrellisGridLines.h"

#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"

#include <QImage>
#include <QTreeWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

int Gray(const QColor& color)
{
    return qGray(color.rgb());
}

// The lines under and between the rows stay faint on the list's own background, light or dark:
// a fixed light grey would stand out as white lines on a dark list.
TEST(TrellisGridLinesTest, LinesAreAFaintShadeOfTheListsBackgroundInLightAndDarkThemes)
{
    for (const QPalette& palette : {QApplication::palette(), kvr::test::DarkPalette()}) {
        QTreeWidget list;
        list.setPalette(palette);
        list.setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Reminder")});
        list.setColumnWidth(0, 64);
        list.addTopLevelItem(
            new QTreeWidgetItem({QStringLiteral("09:00"), QStringLiteral("Water the plants")}));
        list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("18:30"), QStringLiteral("Call Ann")}));
        Trellis_ShowGridLines(&list);
        list.resize(300, 120);
        const QImage image = list.viewport()->grab().toImage();

        const QRect row = list.visualItemRect(list.topLevelItem(0));
        const QColor line = image.pixelColor(200, row.bottom());
        const QColor between = image.pixelColor(63, row.center().y());
        const QColor base = palette.color(QPalette::Base);
        EXPECT_EQ(line.rgb(), CTrellisGridLineDelegate::LineColor(palette).rgb());
        EXPECT_EQ(between.rgb(), line.rgb());
        EXPECT_NE(line.rgb(), base.rgb());
        EXPECT_LE(std::abs(Gray(line) - Gray(base)), 48) << "base " << base.name().toStdString();
    }
}

} // namespace
