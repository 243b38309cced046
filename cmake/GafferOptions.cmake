# Warnings and sanitizers as build options, applied to every target of ours
# through gaffer_target_options().

if(GAFFER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(gaffer_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wsign-conversion -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual)
    if(GAFFER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# gaffer_library(name SOURCES ... LIBS ...): the one library target of a folder.
function(gaffer_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${GAFFER_ROOT}")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    gaffer_target_options(${name})
endfunction()
