# The group relay: its logic (trivok_relay) and the WebSocket side, registered in Services.cpp.
add_subdirectory(relay)
target_sources(trivok_server_lib PRIVATE relay/RelayEndpoint.cpp relay/RedisGroupLink.cpp)
target_link_libraries(trivok_server_lib PUBLIC trivok_relay)
