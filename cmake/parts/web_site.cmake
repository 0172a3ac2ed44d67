# The web page (emscripten builds only): build/web/site/ holds all that a
# static server needs: the page from web/ (its markup, its style and its
# ES modules; not the declarations, the configuration and the tests of
# its type check), the core (src/web/), and the zip writer copied from
# web/node_modules, which `npm ci --prefix web` fills from the lock file.
# Nothing is fetched from anywhere else at run time.
if(NOT EMSCRIPTEN)
  return()
endif()

set(GRIX_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(grix_page_files index.html style.css
  page.js page_language.js texts.js dom.js
  options.js command_line.js option_exclusions.js option_faults.js option_names.js
  phone_layout.js
  drop_zone.js folder.js file_plan.js frame_list.js settings_file.js
  picture_card.js view_fields.js results.js preview.js downloads.js
  zoom.js marks.js source_box.js source_text.js paste.js
  ways_out.js own_options.js progress.js compact_list.js
  conversion_queue.js worker_client.js messages.js worker.js
  animation_player.js animation_timing.js animation_frames.js)
set(grix_fflate ${PROJECT_SOURCE_DIR}/web/node_modules/fflate)
if(NOT EXISTS ${grix_fflate}/umd/index.js)
  message(FATAL_ERROR "web/node_modules/fflate is missing: run `npm ci --prefix web` first "
    "(it installs the zip writer the page bundles, at the version of web/package-lock.json)")
endif()

set(grix_site_outputs)
foreach(file IN LISTS grix_page_files)
  add_custom_command(OUTPUT ${GRIX_SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${GRIX_SITE_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND grix_site_outputs ${GRIX_SITE_DIR}/${file})
endforeach()
# The worker imports it for its effect, a global (its UMD build is smaller
# than its ES module).
add_custom_command(OUTPUT ${GRIX_SITE_DIR}/fflate.js ${GRIX_SITE_DIR}/fflate-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${grix_fflate}/umd/index.js ${GRIX_SITE_DIR}/fflate.js
  COMMAND ${CMAKE_COMMAND} -E copy ${grix_fflate}/LICENSE ${GRIX_SITE_DIR}/fflate-LICENSE.txt
  DEPENDS ${grix_fflate}/umd/index.js ${grix_fflate}/LICENSE
  VERBATIM)
list(APPEND grix_site_outputs ${GRIX_SITE_DIR}/fflate.js ${GRIX_SITE_DIR}/fflate-LICENSE.txt)
# grix.wasm holds zlib, libspng and giflib, whose notices go along with it.
add_custom_command(OUTPUT ${GRIX_SITE_DIR}/THIRD-PARTY-NOTICES.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/THIRD-PARTY-NOTICES.txt
    ${GRIX_SITE_DIR}/THIRD-PARTY-NOTICES.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/THIRD-PARTY-NOTICES.txt
  VERBATIM)
list(APPEND grix_site_outputs ${GRIX_SITE_DIR}/THIRD-PARTY-NOTICES.txt)

# Prints what a visitor downloads, gzipped, every time the site changes.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site_size.txt
  COMMAND ${CMAKE_COMMAND} -DSITE=${GRIX_SITE_DIR} -DOUT=${PROJECT_BINARY_DIR}/site_size.txt
    -P ${PROJECT_SOURCE_DIR}/cmake/web_size.cmake
  DEPENDS ${grix_site_outputs} grix_wasm ${PROJECT_SOURCE_DIR}/cmake/web_size.cmake
  VERBATIM)
add_custom_target(grix_site ALL DEPENDS ${grix_site_outputs} ${PROJECT_BINARY_DIR}/site_size.txt)
