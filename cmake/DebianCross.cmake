# Cross builds through Debian multiarch: the cross compilers of crossbuild-essential-<arch>, the
# foreign architecture's -dev packages under /usr/lib/<triplet>, and qemu-user to run what was
# built. scripts/cross passes TRESSLY_CROSS_ARCH (a Debian architecture name).
set(TRESSLY_CROSS_ARCH "" CACHE STRING "Debian architecture to build for: arm64 or armhf")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRESSLY_CROSS_ARCH)
set(tressly_cross_arm64 aarch64 aarch64-linux-gnu aarch64)
set(tressly_cross_armhf armv7l arm-linux-gnueabihf arm)
if(NOT DEFINED tressly_cross_${TRESSLY_CROSS_ARCH})
  message(FATAL_ERROR "TRESSLY_CROSS_ARCH must be arm64 or armhf, not '${TRESSLY_CROSS_ARCH}'")
endif()
list(GET tressly_cross_${TRESSLY_CROSS_ARCH} 0 processor)
list(GET tressly_cross_${TRESSLY_CROSS_ARCH} 1 triplet)
list(GET tressly_cross_${TRESSLY_CROSS_ARCH} 2 qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu})

# Libraries and headers of the target only; programs (javac, the host's tools) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triplet}/pkgconfig:/usr/share/pkgconfig)

# The JDK compiles the Java side on the build machine; the tests run the target's JVM under qemu.
set(JAVA_JVM_LIBRARY /usr/lib/jvm/java-17-openjdk-${TRESSLY_CROSS_ARCH}/lib/server/libjvm.so CACHE FILEPATH "")
set(Java_JAVA_EXECUTABLE /usr/lib/jvm/java-17-openjdk-${TRESSLY_CROSS_ARCH}/bin/java CACHE FILEPATH "")
