# Installs the editor's component into a scratch prefix and checks that the
# program, its menu entry, its picture and the project file type land where
# the desktop looks for them, and the manual where Help finds it.
#     cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P InstallCheck.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component editor --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
include(GNUInstallDirs)
foreach(path bin/QV5200 share/applications/qv5200.desktop share/mime/packages/qv5200-project.xml
             share/icons/hicolor/scalable/apps/qv5200.svg share/qv5200/doc/使用手册.pdf)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/qv5200.desktop desktop)
file(READ ${PREFIX}/share/mime/packages/qv5200-project.xml mime)
string(REGEX MATCH "MimeType=([^;\n]+)" found "${desktop}")
set(type ${CMAKE_MATCH_1})
if(NOT type OR NOT mime MATCHES "type=\"${type}\"" OR NOT mime MATCHES "pattern=\"\\*\\.qvp\"")
  message(FATAL_ERROR "the menu entry and the file type do not name one type for *.QVP")
endif()
if(NOT desktop MATCHES "Exec=QV5200 %f")
  message(FATAL_ERROR "the menu entry does not hand the file to the editor")
endif()
file(REMOVE_RECURSE ${PREFIX})
