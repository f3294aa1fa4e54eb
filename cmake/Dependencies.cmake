# Every third-party library the project uses, found once. scripts/test and scripts/play
# install the Debian packages that provide them.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
if(TRESSLY_BENCH)
  find_package(benchmark REQUIRED)
endif()

# CMake's FindJNI does not look for JDK 17 by itself.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/default-java)
  set(ENV{JAVA_HOME} /usr/lib/jvm/default-java)
endif()
find_package(JNI REQUIRED)
find_package(Java REQUIRED COMPONENTS Development)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

# Glob helper: a module folder's sources, picked up again whenever a file is added.
function(tressly_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
