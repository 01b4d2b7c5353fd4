#pragma once

#include "BufferSaving.h"

#include <QString>
#include <QStringList>
#include <span>
#include <string_view>

/// How each kind of save is offered: its menu text, the file types of its save dialog and the
/// extension a name without one gets.
struct CSaveChoice
{
    COPYHOLT_SAVEKIND kind;
    const char* menuText;
    /// File types as "Description|patterns|...|" pairs ending with "||".
    const char* filter;
    /// The extension given to a name typed without one, without the dot.
    const char* defaultExtension;
};

/// The choices in the order of the context menu: text, HTML, sound, picture.
std::span<const CSaveChoice> SaveChoices();
const CSaveChoice& SaveChoiceFor(COPYHOLT_SAVEKIND kind);

/// The file types of a filter text ("HTML (*.html;*.htm)|*.html; *.htm|All Files (*.*)|*.*||") as
/// the file dialog takes them ("HTML (*.html *.htm)", "All Files (*.*)"): each description with
/// its own patterns in parentheses.
QStringList NameFilters(std::string_view filter);

/// The extension the first pattern of a file type gives ("PNG (*.png)" gives "png"); empty when it
/// matches every extension.
QString NameFilterExtension(const QString& nameFilter);
