# Run as `cmake -DROOT=<source dir> -P CheckLayers.cmake`: fails when a source includes a header
# from a layer above its own. Folders in one layer may include each other; the scenes of the
# salon, the wash and the front screens lead into one another, so they share one.
set(layers
  "engine/base"
  "engine/services engine/render"
  "engine/nodes engine/actions engine/input engine/director"
  "engine/platform"
  "Classes/bridge"
  "Classes/core"
  "Classes/ads Classes/bonus Classes/pickers Classes/privacy Classes/album"
  "Classes/scenes Classes/wash Classes/hair"
  "Classes/app")

set(known_folders)
set(index 0)
foreach(layer ${layers})
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder ${folders})
    set(layer_${folder} ${index})
    list(APPEND known_folders ${folder})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

set(failures)
foreach(folder ${known_folders})
  file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.inc")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+/[^/]+/" engine_part "${header}")
      string(REGEX MATCH "^[^/]+/" game_part "${header}")
      if(header MATCHES "^engine/")
        string(REGEX REPLACE "/$" "" target "${engine_part}")
      elseif(game_part)
        string(REGEX REPLACE "/$" "" target "Classes/${game_part}")
      else()
        continue()
      endif()
      if(NOT DEFINED layer_${target})
        if(folder MATCHES "^engine/")
          list(APPEND failures "${source}: the engine includes ${header}, which is not the engine's")
        endif()
        continue()
      endif()
      if(layer_${target} GREATER layer_${folder})
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        list(APPEND failures "${shown}: includes ${header}, a layer above ${folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(folder ${known_folders})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    list(APPEND failures "${folder}: a layer names a folder that is not there")
  endif()
endforeach()
file(GLOB all_folders LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/engine/*" "${ROOT}/Classes/*")
foreach(folder ${all_folders})
  if(IS_DIRECTORY "${ROOT}/${folder}" AND NOT DEFINED layer_${folder})
    list(APPEND failures "${folder}: a folder with no layer; add it to cmake/CheckLayers.cmake")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that run up a layer:\n  ${text}")
endif()
