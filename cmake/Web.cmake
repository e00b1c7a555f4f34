# The browser build: the driver in web/src linked to the same module libraries as the desktop game, so
# the walls between them hold here too, as one WebAssembly program with our own page (driven by
# scripts/web.sh; the third-party targets come from cmake/WebToolchain.cmake).
curbside_module_folder(web web_folder)
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${web_folder}/*.cpp)
add_executable(curbside_web ${web_sources})
curbside_module_links(web web_links_used)
target_link_libraries(curbside_web PRIVATE ${web_links_used})
set_target_properties(curbside_web PROPERTIES OUTPUT_NAME curbside SUFFIX ".js")
set(web_data ${CMAKE_SOURCE_DIR}/data)
set(web_fonts /usr/share/fonts/truetype/dejavu)
# The fonts cut to the characters the UI's font atlas bakes (engine/backends/sdl_gl/FontAtlas.cpp), without
# hinting, which the rasteriser does not read: a tenth of the download. Preloaded at the system fonts' path.
set(web_font_ranges "U+0020-00FF,U+2010-203F,U+20AC,U+2190-2193")
set(web_font_dir ${CMAKE_BINARY_DIR}/fonts)
set(web_subset_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${web_font_dir}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_font_dir}
    COMMAND /usr/bin/python3 -m fontTools.subset ${web_fonts}/${face}.ttf --unicodes=${web_font_ranges}
      --layout-features= --no-hinting --drop-tables+=FFTM --output-file=${web_font_dir}/${face}.ttf
    DEPENDS ${web_fonts}/${face}.ttf
    VERBATIM)
  list(APPEND web_subset_fonts ${web_font_dir}/${face}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${web_subset_fonts})
target_link_options(curbside_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0 -sMODULARIZE=0 -sINVOKE_RUN=1
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString]
  -lidbfs.js
  "SHELL:--preload-file ${web_data}@/data"
  "SHELL:--preload-file ${web_font_dir}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_font_dir}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/src/browser.js")
set_property(TARGET curbside_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/browser.js
  ${web_subset_fonts})
add_dependencies(curbside_web web_fonts)

# The site: the program and its data beside the page, manifest, service worker and icons.
set(web_site ${CMAKE_SOURCE_DIR}/build/web)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:curbside_web>/curbside.js
    $<TARGET_FILE_DIR:curbside_web>/curbside.wasm $<TARGET_FILE_DIR:curbside_web>/curbside.data ${web_site}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/site ${web_site}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/stamp.mjs ${web_site}
  DEPENDS curbside_web
  VERBATIM)
