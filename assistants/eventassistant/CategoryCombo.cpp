/*
 * Fills a category combo box from the directory's category list, and reads or sets its selection
 * through each entry's data. Each entry holds the category name as bytes, beside a picture loaded
 * from that category's ".bmp". The "All Categories" entry holds no data, which is how
 * SelectedCategory tells it apart.
 */
#include "CategoryCombo.h"

#include "TextBytes.h"
#include "TrellisIcons.h"
#include "operations/DataLists.h"
#include "settings/DirectoryCatalog.h"

#include <QComboBox>
#include <QImage>
#include <vector>

namespace kvr {
namespace {

constexpr int pictureSize = 16;

QIcon CategoryPicture(const std::string& category)
{
    const QImage image(ToQString(KVRDC_GetDirCategory() + KVR_PATH_SEPARATOR + category + ".bmp"));
    // A missing or unreadable picture gives an entry with no icon rather than an error.
    if (image.isNull())
        return {};
    return QIcon(Trellis_MakeMagentaTransparent(image).scaled(pictureSize, pictureSize, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
}

// A category entry carries its name as bytes; "All Categories" carries nothing.
void AddCategory(QComboBox* combo, const std::string& category, const QIcon& picture)
{
    combo->addItem(picture, ToQString(category), QByteArray::fromStdString(category));
}

} // namespace

void FillCategoryCombo(QComboBox* combo, bool allCategories)
{
    combo->clear();
    combo->setIconSize(QSize(pictureSize, pictureSize));
    if (allCategories)
        combo->addItem(QString::fromLatin1(AllCategoriesText));
    std::vector<std::string> categories;
    KVR_GetCategoryList(categories);
    for (const std::string& category : categories)
        AddCategory(combo, category, CategoryPicture(category));
    // Index -1 leaves nothing selected when the list is empty and no "All Categories" entry was
    // asked for.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

std::optional<std::string> SelectedCategory(const QComboBox* combo)
{
    const QVariant entry = combo->currentData();
    if (!entry.isValid())
        return std::nullopt;
    return entry.toByteArray().toStdString();
}

void SelectCategory(QComboBox* combo, const std::string& category)
{
    if (category.empty())
        return;
    int entry = combo->findData(QByteArray::fromStdString(category));
    // A category that is not listed is appended without a picture, so the requested category
    // always ends up selected.
    if (entry < 0) {
        AddCategory(combo, category, {});
        entry = combo->count() - 1;
    }
    combo->setCurrentIndex(entry);
}

} // namespace kvr
