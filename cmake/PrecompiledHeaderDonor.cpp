// The one source of the precompiled header donor targets (cmake/KelvoraPrecompiledHeaders.cmake):
// a target needs a source for CMake to build its precompiled header, and this adds nothing else.
