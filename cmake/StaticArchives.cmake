# The picture, font, XML and zip libraries as static archives, for a libtressly.so that needs
# only what every Android device has. Each archive must be position-independent to go into a
# shared library. Debian's libpng16.a on amd64 is built as PIE code: with its symbols hidden
# inside the library, all that PIE code cannot do there is read the C library's `stderr`
# directly, so a copy of the archive reads a pointer of the library's own instead
# (cmake/archive_stderr.c). An archive that still does not link is taken as the shared library,
# with a warning, so the build still works there.
#
# Rows: target, archive name, a header to find the include directory by (and the folder it may
# sit in), what the archive needs in turn.
set(tressly_static_archives
  "PNG::PNG|png16|png.h,libpng16|ZLIB::ZLIB,m"
  "tressly::brotlicommon|brotlicommon|brotli/decode.h|"
  "tressly::brotlidec|brotlidec|brotli/decode.h|tressly::brotlicommon"
  "Freetype::Freetype|freetype|ft2build.h,freetype2|PNG::PNG,ZLIB::ZLIB,tressly::brotlidec,m"
  "pugixml::pugixml|pugixml|pugixml.hpp|"
  "tressly::minizip|minizip|minizip/unzip.h|ZLIB::ZLIB")

# True when `archive` links into a shared library with nothing left to relocate in its code.
function(tressly_archive_is_pic archive out)
  set(dir ${CMAKE_BINARY_DIR}/pic-check/${archive})
  get_filename_component(name ${archive} NAME_WE)
  file(WRITE ${dir}/probe.c "int tressly_probe(void) { return 0; }\n")
  try_compile(linked ${dir}/build SOURCES ${dir}/probe.c ${tressly_archive_stderr} COMPILE_DEFINITIONS -fPIC
    LINK_OPTIONS -shared -Wl,-z,text -Wl,--exclude-libs,ALL -Wl,--whole-archive ${archive} -Wl,--no-whole-archive
    LINK_LIBRARIES ${ZLIB_LIBRARIES} m
    OUTPUT_VARIABLE output)
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

set(tressly_archive_stderr ${CMAKE_CURRENT_LIST_DIR}/archive_stderr.c)
set(TRESSLY_ARCHIVES_READ_STDERR OFF CACHE INTERNAL "")
set(linked_in "")
foreach(row ${tressly_static_archives})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 target)
  list(GET fields 1 name)
  list(GET fields 2 header)
  list(GET fields 3 needs)
  string(REPLACE "," ";" needs "${needs}")
  string(REPLACE "," ";" header "${header}")
  list(GET header 0 header_file)
  set(suffixes ${header})
  list(REMOVE_AT suffixes 0)
  string(MAKE_C_IDENTIFIER ${name} id)
  find_path(TRESSLY_${id}_INCLUDE_DIR ${header_file} PATH_SUFFIXES ${suffixes} REQUIRED)
  find_library(TRESSLY_${id}_ARCHIVE NAMES lib${name}.a REQUIRED)
  tressly_archive_is_pic(${TRESSLY_${id}_ARCHIVE} pic)
  set(library ${TRESSLY_${id}_ARCHIVE})
  if(NOT pic AND CMAKE_OBJCOPY)
    set(library ${CMAKE_BINARY_DIR}/pic-archives/lib${name}.a)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/pic-archives)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --redefine-sym stderr=tressly_archive_stderr
      ${TRESSLY_${id}_ARCHIVE} ${library} RESULT_VARIABLE copied)
    if(copied EQUAL 0)
      tressly_archive_is_pic(${library} pic)
      if(pic)
        set(TRESSLY_ARCHIVES_READ_STDERR ON CACHE INTERNAL "An archive reads the library's own stderr pointer")
      endif()
    endif()
  endif()
  if(pic)
    list(APPEND linked_in lib${name}.a)
  else()
    find_library(TRESSLY_${id}_SHARED NAMES ${name} REQUIRED)
    message(WARNING "lib${name}.a holds code that is not position-independent: libtressly.so links "
      "${TRESSLY_${id}_SHARED} instead and will need it at run time")
    set(library ${TRESSLY_${id}_SHARED})
  endif()
  add_library(${target} UNKNOWN IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${library}
    INTERFACE_INCLUDE_DIRECTORIES ${TRESSLY_${id}_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${needs}")
endforeach()
set(TRESSLY_STATIC_ARCHIVES "${linked_in}" CACHE INTERNAL "The archives linked into libtressly.so")
