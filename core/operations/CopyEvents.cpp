/*
 * Copies program, reminder and web update events inside the global database under a free name.
 * kvr::GetCopyName strips a trailing counter with CopyBase and tries "(1)", "(2)" and so on
 * against a predicate. The MakeCopy template supplies that predicate through the kind's FromName,
 * adds the copy, saves the kind and looks the copy up again. The three public functions only pick
 * the kind.
 */
#include "operations/CopyEvents.h"

#include "MessageDialog.h"
#include "operations/EventKinds.h"

#include <cctype>

namespace {

// The name without its trailing counter: "Report(12)" gives "Report". The first character is
// never taken for the opening parenthesis, so "(5)" is a name of its own.
std::string CopyBase(const std::string& name)
{
    if (name.size() < 3 || name.back() != ')')
        return name;
    // Walks back from the character before ')' to index 1: for "Report(12)" it stops at i = 6 on
    // '(' and gives "Report". Index 0 is never checked, so "(5)" leaves the loop and is kept
    // whole.
    for (std::size_t i = name.size() - 2; i > 0; --i) {
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0)
            return name[i] == '(' ? name.substr(0, i) : name;
    }
    return name;
}

template <typename Kind>
typename Kind::Event* MakeCopy(const typename Kind::Event* source, QWidget* parent)
{
    if (source == nullptr)
        return nullptr;
    CKVRDatabase& database = GetGlobalData()->database;
    const std::string name = kvr::GetCopyName(source->GetName(), [&database](const std::string& candidate) {
        return Kind::FromName(database, candidate) != nullptr;
    });
    // The copy is a local handed to Add by reference, so the result is looked up again by name
    // rather than taken from this local, which ends at return.
    typename Kind::Event copy = *source;
    copy.SetName(name);
    if (!Kind::Add(database, copy))
        return nullptr;
    if (!Kind::Save(database))
        Trellis_MessageDialog(Kind::SaveFailureMessage, "Confirmation", TRELLIS_MB_ICONSTOP, parent);
    return Kind::FromName(database, name);
}

} // namespace

namespace kvr {

std::string GetCopyName(const std::string& name, const std::function<bool(const std::string&)>& taken)
{
    const std::string base = CopyBase(name);
    // The loop has no upper bound; it ends at the first candidate the predicate reports free.
    for (int n = 1;; ++n) {
        std::string candidate = base + '(' + std::to_string(n) + ')';
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace kvr

CKVREventProgram* KVR_MakeCopyProgram(const CKVREventProgram* source, QWidget* parent)
{
    return MakeCopy<kvr::ProgramKind>(source, parent);
}

CKVREventReminder* KVR_MakeCopyReminder(const CKVREventReminder* source, QWidget* parent)
{
    return MakeCopy<kvr::ReminderKind>(source, parent);
}

CKVREventWebUpdate* KVR_MakeCopyWebUpdate(const CKVREventWebUpdate* source, QWidget* parent)
{
    return MakeCopy<kvr::WebUpdateKind>(source, parent);
}
