#include "TrellisGridLines.h"

#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionViewItem>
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

// An empty check box must show on a dark list as on a light one: its frame stands out from the
// list's background however faintly the style draws it.
TEST(TrellisGridLinesTest, EmptyCheckBoxesShowInLightAndDarkThemes)
{
    for (const QPalette& palette : {QApplication::palette(), kvr::test::DarkPalette()}) {
        QTreeWidget list;
        list.setPalette(palette);
        list.setHeaderLabels({QStringLiteral(" "), QStringLiteral("Task")});
        auto* item = new QTreeWidgetItem({QString(), QStringLiteral("Water the plants")});
        item->setCheckState(0, Qt::Unchecked);
        list.addTopLevelItem(item);
        Trellis_ShowGridLines(&list);
        list.resize(300, 120);
        const QImage image = list.viewport()->grab().toImage();

        QStyleOptionViewItem cell;
        cell.initFrom(list.viewport());
        cell.rect = list.visualRect(list.model()->index(0, 0));
        cell.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, &list);
        const QColor frame = image.pixelColor(box.left(), box.center().y());
        const QColor base = palette.color(QPalette::Base);
        EXPECT_EQ(frame.rgb(), CTrellisGridLineDelegate::CheckFrameColor(palette).rgb());
        EXPECT_GE(std::abs(Gray(frame) - Gray(base)), 80) << "base " << base.name().toStdString();
    }
}

} // namespace
