#pragma once

#include <optional>
#include <string>

class QComboBox;

/// The category combo box of the event assistants: the categories of the category directory
/// (KVR_GetCategoryList) in its order, each with its picture (the category's ".bmp", magenta
/// transparent, shown at 16 × 16).
namespace kvr {

/// The first entry of a list window's combo box, which shows every category.
inline constexpr const char* AllCategoriesText = "All Categories";

/// Fills combo with the categories, after an "All Categories" entry when allCategories, and
/// selects the first entry.
void FillCategoryCombo(QComboBox* combo, bool allCategories);

/// The category the selected entry names; nothing for "All Categories" and for an empty combo box.
std::optional<std::string> SelectedCategory(const QComboBox* combo);

/// Selects the entry of category (letter case counts). A category the directory no longer has a
/// picture for is added as an entry without one, so that an event keeps its category when it is
/// edited. An empty category selects nothing new.
void SelectCategory(QComboBox* combo, const std::string& category);

} // namespace kvr
