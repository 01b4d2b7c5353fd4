#include "PreferencesLayout.h"

#include <QLabel>
#include <QVBoxLayout>

QGroupBox* KVR_MakePreferencesGroup(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    new QVBoxLayout(group);
    return group;
}

QLabel* KVR_MakePreferencesNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    return note;
}
