# Generates the vehicle models from content/Vehicles/Models.txt into
# ${RAVOZI_GENERATED_DIR}/Prefabs/Vehicles (one <model>_Prefab.json each; never committed).
set(RAVOZI_VEHICLE_MODELS "${CMAKE_SOURCE_DIR}/content/Vehicles/Models.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${RAVOZI_VEHICLE_MODELS}")
file(STRINGS "${RAVOZI_VEHICLE_MODELS}" RAVOZI_VEHICLE_MODEL_LINES REGEX "^model ")
set(RAVOZI_VEHICLE_TEMPLATES "")
foreach(line ${RAVOZI_VEHICLE_MODEL_LINES})
  string(REGEX REPLACE "^model +([A-Za-z0-9]+).*" "\\1" model "${line}")
  list(APPEND RAVOZI_VEHICLE_TEMPLATES "${RAVOZI_GENERATED_DIR}/Prefabs/Vehicles/${model}_Prefab.json")
endforeach()
add_custom_command(
  OUTPUT ${RAVOZI_VEHICLE_TEMPLATES}
  COMMAND generate_vehicles "${RAVOZI_VEHICLE_MODELS}" "${RAVOZI_GENERATED_DIR}"
  DEPENDS generate_vehicles "${RAVOZI_VEHICLE_MODELS}"
  COMMENT "Generating the vehicle models"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT ${RAVOZI_VEHICLE_TEMPLATES})
