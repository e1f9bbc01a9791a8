# Third-party code for the Windows cross build. Debian ships no mingw packages of these, so
# GoogleTest is built from the sources libgtest-dev installs, and the header-only CLI11 and
# nlohmann_json are used from a copy of just their headers (the build machine's /usr/include
# must not reach the cross compiler, its C library headers would shadow mingw's).
set(PILOTSMITH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(PILOTSMITH_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the header-only libraries are")

set(header_copy ${CMAKE_BINARY_DIR}/third_party/include)
foreach(library CLI nlohmann)
  if(NOT EXISTS ${PILOTSMITH_HOST_INCLUDE_DIR}/${library})
    message(FATAL_ERROR "${PILOTSMITH_HOST_INCLUDE_DIR}/${library} not found: install "
                        "libcli11-dev and nlohmann-json3-dev")
  endif()
  file(COPY ${PILOTSMITH_HOST_INCLUDE_DIR}/${library} DESTINATION ${header_copy})
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_copy})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                              ${header_copy})

if(PILOTSMITH_BUILD_TESTS)
  if(NOT EXISTS ${PILOTSMITH_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "${PILOTSMITH_GOOGLETEST_SOURCE} not found: install libgtest-dev")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  # Its own CMake files name the targets GTest::gtest and GTest::gtest_main.
  add_subdirectory(${PILOTSMITH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/third_party/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
endif()
