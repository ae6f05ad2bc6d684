# kaldo::pcre2: PCRE2's 8-bit and 16-bit libraries, the same target on
# both sides. Natively Debian's libpcre2-dev through pkg-config. The Windows
# builds cross-build Debian's pcre2 source (scripts/fetch-pcre2.sh fetches
# it) with this tree's own toolchain, once per build tree: static, with its
# JIT, libraries only.
if(TARGET kaldo::pcre2)
  return()
endif()
add_library(kaldo::pcre2 INTERFACE IMPORTED GLOBAL)

if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET GLOBAL libpcre2-8 libpcre2-16)
  target_link_libraries(kaldo::pcre2 INTERFACE PkgConfig::PCRE2)
  return()
endif()

set(KALDO_PCRE2_SOURCE ${KALDO_ROOT}/build/third_party/pcre2-10.42 CACHE PATH
    "PCRE2's source for the Windows builds (scripts/fetch-pcre2.sh)")
if(NOT EXISTS ${KALDO_PCRE2_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No PCRE2 source in ${KALDO_PCRE2_SOURCE}: run scripts/fetch-pcre2.sh")
endif()

include(ExternalProject)
set(dir ${CMAKE_BINARY_DIR}/pcre2)
set(libs ${dir}/build/libpcre2-8.a ${dir}/build/libpcre2-16.a)
# pcre2.h alone is copied out: the build folder also holds PCRE2's config.h.
file(MAKE_DIRECTORY ${dir}/include)
ExternalProject_Add(pcre2_build
  SOURCE_DIR ${KALDO_PCRE2_SOURCE}
  PREFIX ${dir}
  BINARY_DIR ${dir}/build
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_PCRE2_32=OFF
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SHOW_REPORT=OFF
    -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/pcre2.h ${dir}/include/
  BUILD_BYPRODUCTS ${libs}
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

target_link_libraries(kaldo::pcre2 INTERFACE ${libs})
target_include_directories(kaldo::pcre2 INTERFACE ${dir}/include)
target_compile_definitions(kaldo::pcre2 INTERFACE PCRE2_STATIC)
add_dependencies(kaldo::pcre2 pcre2_build)
