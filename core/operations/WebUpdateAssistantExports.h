#pragma once

class CKVREventWebUpdate;
class CKVRTime;
class QWidget;

/// The base name of the web update assistant library, loaded from the program directory (as
/// "libWatchcombe.so" on Linux).
inline constexpr char KVR_WEBUPDATE_ASSISTANT_LIBRARY[] = "Watchcombe";

/// The assistant's exports that open its edit dialog on a dropped web address. The library
/// defines them with C linkage under these names:
///
///     CKVREventWebUpdate* KVR_WebUpdateEditDialogSetDropURLData(CKVREventWebUpdate* dropData);
///     void KVR_ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime,
///                                      QWidget* parent);
///
/// SetDropURLData keeps the pointer (the caller keeps ownership) for the next edit dialog and
/// returns it; ShowWebUpdateEditDialog with a null web update and a null run time runs the dialog
/// for a new web update, prefilled from the kept drop data, which it then forgets.
using KVR_WebUpdateEditDialogSetDropURLDataFunction = CKVREventWebUpdate* (*)(CKVREventWebUpdate* dropData);
using KVR_ShowWebUpdateEditDialogFunction = void (*)(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime,
                                                     QWidget* parent);
