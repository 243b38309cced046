# Who makes Gaffer, as its packages and the Windows programs' version
# resource name it.
set(GAFFER_PUBLISHER "Gaffer developers")
set(GAFFER_COPYRIGHT "2026 ${GAFFER_PUBLISHER}")

# The licence, whose text is LICENSE at the root; its copyright line is the
# one above, which the packages and the version resource repeat.
set(GAFFER_LICENSE "MIT")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../LICENSE" gaffer_license_copyright REGEX "^Copyright ")
if(NOT gaffer_license_copyright STREQUAL "Copyright (c) ${GAFFER_COPYRIGHT}")
    message(FATAL_ERROR "LICENSE says \"${gaffer_license_copyright}\", cmake/GafferIdentity.cmake "
                        "\"Copyright (c) ${GAFFER_COPYRIGHT}\": make them one")
endif()
