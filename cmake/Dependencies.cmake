# Every third-party library the project uses, found once. scripts/test and scripts/play
# install the Debian packages that provide them.

# Glob helper: a module folder's sources, picked up again whenever a file is added. Defined first:
# a library-only configuration returns below before the libraries it does not need.
function(tressly_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
# GL ES 2 and EGL as an Android device and Mesa both name them.
find_library(TRESSLY_GLESV2_LIBRARY GLESv2 REQUIRED)
find_library(TRESSLY_EGL_LIBRARY EGL REQUIRED)
# The JNI headers only: the library is loaded by a JVM, it does not link one.
find_path(TRESSLY_JNI_INCLUDE_DIR jni.h REQUIRED
  HINTS $ENV{JAVA_HOME}/include /usr/lib/jvm/default-java/include)
find_path(TRESSLY_JNI_MD_INCLUDE_DIR jni_md.h REQUIRED
  HINTS ${TRESSLY_JNI_INCLUDE_DIR} ${TRESSLY_JNI_INCLUDE_DIR}/linux)
set(TRESSLY_JNI_INCLUDE_DIRS ${TRESSLY_JNI_INCLUDE_DIR} ${TRESSLY_JNI_MD_INCLUDE_DIR})
if(ANDROID)
  find_library(TRESSLY_ANDROID_LOG_LIBRARY log REQUIRED)
endif()

if(TRESSLY_LIBRARY_ONLY)
  # What an app carries inside libtressly.so: static archives, linked in and not exported.
  include(${CMAKE_CURRENT_LIST_DIR}/StaticArchives.cmake)
  return()
endif()

find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
add_library(tressly::minizip ALIAS PkgConfig::MINIZIP)

find_package(GTest REQUIRED)
if(TRESSLY_BENCH)
  find_package(benchmark REQUIRED)
endif()

# CMake's FindJNI does not look for JDK 17 by itself.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/default-java)
  set(ENV{JAVA_HOME} /usr/lib/jvm/default-java)
endif()
find_package(JNI REQUIRED)
find_package(Java REQUIRED COMPONENTS Development)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
