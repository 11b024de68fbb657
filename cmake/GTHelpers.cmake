# One static library per source folder. Sources are the folder's own *.cpp files (not those of
# subfolders, which are libraries or programs of their own); a folder without sources yet gives an
# interface library so that its dependents link all the same. LAYER is the library's place in the
# layer map, which scripts/check_layers.py reads from these calls: the one place it is written.
function(gt_add_library name)
    cmake_parse_arguments(GT "" "LAYER" "FOLDERS;DEPS" ${ARGN})
    if(NOT GT_LAYER MATCHES "^[0-9]+$")
        message(FATAL_ERROR "gt_add_library(${name}): LAYER needs the library's layer number")
    endif()
    set(sources)
    foreach(folder IN LISTS GT_FOLDERS)
        file(GLOB found CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(has_cpp FALSE)
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.cpp$")
            set(has_cpp TRUE)
        endif()
    endforeach()
    if(has_cpp)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${GT_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${GT_DEPS})
    endif()
endfunction()

# A Qt Test executable per tst_*.cpp file of a test folder, linked with the given libraries,
# labelled by the folder. A tst_name/ subfolder gives one executable built from all its files.
# GT_TEST_DATA names the source tree: the tests that check what ships (the working folder, the text
# sources, the udev rule) read it there.
# Tests, among those of the folder, that need an X display with a window manager: labelled wm,
# which scripts/test runs on an Xvfb display of its own with openbox, after the others. Without a
# display they fall back to the offscreen platform and skip (initTestCase), which ctest reports.
function(gt_wm_tests)
    foreach(tname IN LISTS ARGN)
        target_link_libraries(${tname} PRIVATE PkgConfig::XCB)
        set_property(TEST ${tname} APPEND PROPERTY LABELS wm)
        set_tests_properties(${tname} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=xcb\\;offscreen;GT_TEST_DATA=${CMAKE_SOURCE_DIR}"
            SKIP_REGULAR_EXPRESSION "SKIP   : [^ ]*::initTestCase\\(\\)")
    endforeach()
endfunction()

function(gt_add_tests label)
    cmake_parse_arguments(GT "" "" "LIBS" ${ARGN})
    file(GLOB singles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(GLOB dirs CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tst_*)
    foreach(src IN LISTS singles)
        get_filename_component(tname ${src} NAME_WE)
        gt_add_one_test(${label} ${tname} "${src}" "${GT_LIBS}")
    endforeach()
    foreach(dir IN LISTS dirs)
        if(IS_DIRECTORY ${dir})
            get_filename_component(tname ${dir} NAME)
            file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
            gt_add_one_test(${label} ${tname} "${srcs}" "${GT_LIBS}")
        endif()
    endforeach()
endfunction()

function(gt_add_one_test label tname srcs libs)
    add_executable(${tname} ${srcs})
    target_link_libraries(${tname} PRIVATE ${libs} gttestsupport Qt6::Test)
    add_test(NAME ${tname} COMMAND ${tname})
    set_tests_properties(${tname} PROPERTIES LABELS ${label}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GT_TEST_DATA=${CMAKE_SOURCE_DIR}")
endfunction()

# Puts a link to GTVideoDecoder beside the given targets, built before them, so that their
# CVideoSource::Create() starts the decoder as the program's does: from the folder of the running
# program. One link per folder.
function(gt_video_decoder_beside)
    get_filename_component(folder ${CMAKE_CURRENT_BINARY_DIR} NAME)
    set(link_target gtvideodecoderlink_${folder})
    add_custom_target(${link_target}
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:GTVideoDecoder>
                ${CMAKE_CURRENT_BINARY_DIR}/GTVideoDecoder
        DEPENDS GTVideoDecoder)
    foreach(target IN LISTS ARGN)
        add_dependencies(${target} ${link_target})
    endforeach()
endfunction()
