find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets Sql SerialPort Test LinguistTools)

# Qt's own translations (qttranslations5-l10n on Debian), which give its dialogs and buttons the station's language.
get_target_property(QMAKE_EXECUTABLE Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${QMAKE_EXECUTABLE} -query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE QT_TRANSLATIONS_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)

# Debian ships OpenCV's CMake package only with all of OpenCV, so the two libraries are looked up by name.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
add_library(OpenCV::OpenCV INTERFACE IMPORTED)
target_include_directories(OpenCV::OpenCV INTERFACE ${OPENCV_INCLUDE_DIR})
target_link_libraries(OpenCV::OpenCV INTERFACE ${OPENCV_IMGPROC_LIBRARY} ${OPENCV_CORE_LIBRARY})

find_path(SODIUM_INCLUDE_DIR sodium.h REQUIRED)
find_library(SODIUM_LIBRARY NAMES sodium libsodium REQUIRED)
add_library(Sodium::Sodium INTERFACE IMPORTED)
target_include_directories(Sodium::Sodium INTERFACE ${SODIUM_INCLUDE_DIR})
target_link_libraries(Sodium::Sodium INTERFACE ${SODIUM_LIBRARY})
