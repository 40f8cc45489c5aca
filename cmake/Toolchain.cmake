# Compiler launcher, linker, warnings and sanitizers shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()

# Each test program links the game's libraries whole, so their debug information is repeated in
# every one of them: it is kept compressed, and the sanitizer builds keep only the line tables
# that their reports need.
add_compile_options(-gz)
add_link_options(-gz)

option(TRIVOK_WERROR "Treat warnings as errors" ON)
set(TRIVOK_SANITIZE "" CACHE STRING "Sanitizer to build with: address, thread or empty")

# A sanitizer build links the game's libraries as shared ones: the checks' data of the whole game,
# repeated in each of its many test programs, would not fit a CI machine's disk.
if(TRIVOK_SANITIZE)
    set(TRIVOK_LIBRARY_KIND SHARED)
else()
    set(TRIVOK_LIBRARY_KIND STATIC)
endif()

add_library(trivok_options INTERFACE)
target_compile_features(trivok_options INTERFACE cxx_std_20)
target_compile_options(trivok_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
                                                -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(TRIVOK_WERROR)
    target_compile_options(trivok_options INTERFACE -Werror)
endif()

if(TRIVOK_SANITIZE STREQUAL "address")
    add_compile_options(-g1 -fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(_GLIBCXX_ASSERTIONS TRIVOK_SANITIZE_ADDRESS=1)
elseif(TRIVOK_SANITIZE STREQUAL "thread")
    # Boost.Asio's handlers close with a standalone fence, which the thread sanitizer does not
    # model; g++ warns of it in every file that runs a handler, and warnings are errors here.
    add_compile_options(-g1 -fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
    add_link_options(-fsanitize=thread)
    add_compile_definitions(TRIVOK_SANITIZE_THREAD=1)
endif()

# Adds each listed sub-folder; one without a CMakeLists.txt is an error, never skipped.
function(trivok_subdirs)
    foreach(dir IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
        endif()
        add_subdirectory(${dir})
    endforeach()
endfunction()

# The include check of the layers (scripts/check-includes.py) runs with the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
