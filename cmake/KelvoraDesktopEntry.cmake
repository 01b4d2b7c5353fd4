# Run at install time: writes the applications-menu entry for the installed program.
# Input: KVR_INSTALLED_EXECUTABLE (the program's installed path), KVR_DESKTOP_ENTRY_TEMPLATE and
# KVR_DESKTOP_ENTRY_OUTPUT.
#
# A path with blanks or other characters the entry's Exec key reserves is written as one quoted
# argument, the way the program writes its own log-in entry: inside the quotes ", `, $ and \ are
# escaped with a backslash, then every backslash is doubled for the key's string escaping; a
# percent sign, a field code otherwise, is doubled.
set(KVR_DESKTOP_ENTRY_EXEC "${KVR_INSTALLED_EXECUTABLE}")
if(KVR_DESKTOP_ENTRY_EXEC MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
    string(REPLACE "\"" "\\\"" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
    string(REPLACE "`" "\\`" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
    string(REPLACE "$" "\\$" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
    string(REPLACE "\\" "\\\\" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
    set(KVR_DESKTOP_ENTRY_EXEC "\"${KVR_DESKTOP_ENTRY_EXEC}\"")
endif()
string(REPLACE "%" "%%" KVR_DESKTOP_ENTRY_EXEC "${KVR_DESKTOP_ENTRY_EXEC}")
configure_file("${KVR_DESKTOP_ENTRY_TEMPLATE}" "${KVR_DESKTOP_ENTRY_OUTPUT}" @ONLY)
