# The record of an install, for the uninstall target: run inside the install
# (cmake --install), first apsp_folders_before, then, after every file is in
# place, apsp_write_record. The record names every file installed and every
# folder the install made, deepest first; a folder that was there before is
# never named (an install again into the same prefix keeps the folders the
# first one made). An install into a staging tree (DESTDIR, or CPack's, inside the
# build folder) leaves the record of the last real install as it was.

# The folders under the prefix that the install is about to fill, and every
# folder between them and the prefix, the prefix included: those missing now
# are the ones it makes. FOLDERS are relative to the prefix.
macro(apsp_folders_before)
  get_filename_component(apsp_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(apsp_made_folders "")
  foreach(apsp_folder IN ITEMS ${ARGN})
    set(apsp_at "${apsp_root}/${apsp_folder}")
    while(NOT apsp_at STREQUAL apsp_root AND NOT EXISTS "${apsp_at}")
      list(APPEND apsp_made_folders "${apsp_at}")
      get_filename_component(apsp_at "${apsp_at}" DIRECTORY)
    endwhile()
    if(apsp_at STREQUAL apsp_root AND NOT EXISTS "${apsp_root}")
      list(APPEND apsp_made_folders "${apsp_root}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES apsp_made_folders)
endmacro()

macro(apsp_write_record record build_folder)
  string(FIND "${apsp_root}/" "${build_folder}/" apsp_in_build)
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT apsp_in_build EQUAL 0)
    # An install again into the same prefix made no folder; the first one's stay recorded.
    if(EXISTS "${record}")
      file(STRINGS "${record}" apsp_recorded REGEX "^folder ")
      foreach(apsp_entry IN LISTS apsp_recorded)
        string(REGEX REPLACE "^folder " "" apsp_folder "${apsp_entry}")
        string(FIND "${apsp_folder}/" "${apsp_root}/" apsp_under)
        if(apsp_under EQUAL 0 AND IS_DIRECTORY "${apsp_folder}")
          list(APPEND apsp_made_folders "${apsp_folder}")
        endif()
      endforeach()
      list(REMOVE_DUPLICATES apsp_made_folders)
    endif()
    # Deepest first, so that a folder is emptied before its parent is tried.
    set(apsp_by_depth "")
    foreach(apsp_folder IN LISTS apsp_made_folders)
      string(REGEX REPLACE "[^/]" "" apsp_slashes "${apsp_folder}")
      string(LENGTH "${apsp_slashes}" apsp_depth)
      math(EXPR apsp_key "1000 - ${apsp_depth}")
      list(APPEND apsp_by_depth "${apsp_key}|${apsp_folder}")
    endforeach()
    list(SORT apsp_by_depth)
    set(apsp_lines "")
    foreach(apsp_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND apsp_lines "file ${apsp_file}\n")
    endforeach()
    foreach(apsp_entry IN LISTS apsp_by_depth)
      string(REGEX REPLACE "^[0-9]+\\|" "" apsp_folder "${apsp_entry}")
      string(APPEND apsp_lines "folder ${apsp_folder}\n")
    endforeach()
    file(WRITE "${record}" "${apsp_lines}")
  endif()
endmacro()
