/*
 * Creates a titled group box that owns a vertical layout; callers add controls through its
 * layout().
 */
#include "TrellisGroupBox.h"

#include <QVBoxLayout>

QGroupBox* Trellis_MakeGroupBox(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    new QVBoxLayout(group);
    return group;
}
