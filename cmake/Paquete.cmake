# The Debian package (cpack -G DEB, see scripts/paquete): what goes into it beyond
# the install rules of src/app, and the control fields.

# The installed shared settings start with no folders, so a new user opens in the
# home folder and the program remembers where the user goes; the repository's
# examples/Mervo.INI keeps pointing at the example remittances for scripts/run.
set(UNIRQ19_INI_EJEMPLO ${PROJECT_SOURCE_DIR}/examples/Mervo.INI)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UNIRQ19_INI_EJEMPLO})
file(READ ${UNIRQ19_INI_EJEMPLO} ini)
string(REGEX REPLACE "\n(OrigenQ19|DestinoQ19)=[^\r\n]*" "\n\\1=" ini "${ini}")
string(REPLACE "[Comunes]"
  "; Cada usuario puede tener sus propios ajustes en ~/.config/unirq19/Mervo.INI:\n; lo que ponga alli manda sobre este fichero, clave a clave.\n[Comunes]"
  ini "${ini}")
set(UNIRQ19_INI_INSTALADO ${PROJECT_BINARY_DIR}/instalar/Mervo.INI)
file(WRITE ${UNIRQ19_INI_INSTALADO} "${ini}")

# The batch command and any helper program of its own folder, beside it (where q19
# looks for them), as targets so that the package strips them like the program.
get_property(programas_cli DIRECTORY ${PROJECT_SOURCE_DIR}/src/cli PROPERTY BUILDSYSTEM_TARGETS)
foreach(t IN LISTS programas_cli)
  get_target_property(tipo ${t} TYPE)
  if(tipo STREQUAL "EXECUTABLE")
    install(TARGETS ${t} RUNTIME DESTINATION ${UNIRQ19_CARPETA})
  endif()
endforeach()

# Manual pages, compressed as Debian wants them (-n: the same bytes on every build).
set(manuales)
foreach(pagina q19 unirq19)
  set(gz ${PROJECT_BINARY_DIR}/instalar/${pagina}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${pagina}.1 > ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${pagina}.1 VERBATIM)
  list(APPEND manuales ${gz})
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/instalar/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/debian/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/debian/changelog VERBATIM)
add_custom_target(unirq19_documentos ALL DEPENDS ${manuales} ${changelog})

install(FILES ${manuales} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/ayuda/guia.rtf DESTINATION ${CMAKE_INSTALL_DATADIR}/unirq19)
install(FILES ${PROJECT_SOURCE_DIR}/docs/debian/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/unirq19)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME unirq19)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR UnirQ19)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(UNIRQ19_MANTENEDOR "UnirQ19 <unirq19@example.org>" CACHE STRING "Maintainer field of the package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${UNIRQ19_MANTENEDOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins, and
# Qt's own Spanish texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge and check Cuaderno 19.14 direct-debit remittances")
# One paragraph in Spanish, one in English; CPack indents each line.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "UnirQ19 une varias remesas de adeudos directos SEPA del Cuaderno 19.14 en"
  "una sola, corrige sus registros campo a campo, mantiene al día los totales"
  "de control, comprueba la remesa antes de entregarla al banco, la guarda como"
  "fichero .Q19 o como XML pain.008 e imprime el listado Remesa al Cobro."
  "Incluye la orden q19 para hacer lo mismo sin ventana."
  "."
  "UnirQ19 merges several Spanish SEPA direct-debit remittance files"
  "(Cuaderno 19.14) into one, lets the user correct records field by field,"
  "keeps the control totals right, checks the remittance before it goes to the"
  "bank, saves it as a new .Q19 file or as pain.008 XML and prints its listing."
  "The q19 command does the same without a window.")
include(CPack)
