# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads flavour, which
# std::thread and std::mutex need). Executables link statically, so nothing but system DLLs
# has to lie beside them; CROSSCOMPILING_EMULATOR lets ctest run them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PILOTSMITH_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PILOTSMITH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PILOTSMITH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PILOTSMITH_MINGW_TRIPLET}-windres)

# Only the cross sysroot for libraries and headers; programs come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${PILOTSMITH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(PILOTSMITH_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT PILOTSMITH_WINE)
  find_program(PILOTSMITH_WINE NAMES wine64 wine)
endif()
if(PILOTSMITH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PILOTSMITH_WINE})
endif()
