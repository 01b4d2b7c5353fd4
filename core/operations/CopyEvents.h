#pragma once

#include <functional>
#include <string>

class CKVREventProgram;
class CKVREventReminder;
class CKVREventWebUpdate;
class QWidget;

/// Copy an event within the global database under a free name (see kvr::GetCopyName) and save
/// the kind. Returns the copy inside the database, or null for a null source or when the database
/// refuses the copy. A failed save is reported to the user (owned by parent); the copy stays in
/// memory.

CKVREventProgram* KVR_MakeCopyProgram(const CKVREventProgram* source, QWidget* parent);
CKVREventReminder* KVR_MakeCopyReminder(const CKVREventReminder* source, QWidget* parent);
CKVREventWebUpdate* KVR_MakeCopyWebUpdate(const CKVREventWebUpdate* source, QWidget* parent);

namespace kvr {

/// The name of a copy: the name without a trailing counter "(<digits>)", followed by "(n)" with
/// the smallest n from 1 for which taken is false. Backup gives Backup(1), Backup(1) gives
/// Backup(2) when that is free, Mix(a) gives Mix(a)(1), (5) gives (5)(1).
std::string GetCopyName(const std::string& name, const std::function<bool(const std::string&)>& taken);

} // namespace kvr
