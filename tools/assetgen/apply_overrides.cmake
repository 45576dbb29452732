# Copies every PNG and WAV found under OVERRIDES over the generated file of the same relative
# path under ASSETS (creating folders as needed), and the catalogues of i18n/. Other files
# (README.md, notes) are ignored.
#
#   cmake -DOVERRIDES=<repo>/assets -DASSETS=<build>/assets -P apply_overrides.cmake
if(NOT DEFINED OVERRIDES OR NOT DEFINED ASSETS)
  message(FATAL_ERROR "usage: cmake -DOVERRIDES=<dir> -DASSETS=<dir> -P apply_overrides.cmake")
endif()
if(NOT IS_DIRECTORY "${OVERRIDES}")
  return()
endif()
file(GLOB_RECURSE overrides RELATIVE "${OVERRIDES}" "${OVERRIDES}/*.png" "${OVERRIDES}/*.wav"
  "${OVERRIDES}/i18n/*.po")
list(SORT overrides)
foreach(relative IN LISTS overrides)
  get_filename_component(folder "${ASSETS}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${OVERRIDES}/${relative}" "${ASSETS}/${relative}")
  message(STATUS "asset override: ${relative}")
endforeach()
