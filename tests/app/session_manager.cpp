// A desktop session manager for the end-to-end tests, as small as the X session management
// protocol allows. It listens on a local ICE socket and prints "SESSION_MANAGER=<address>"; a
// line "logout" on its standard input asks every registered client to save itself for the
// session's end, as a logout does. For each client it prints "registered" when it joins,
// "interact" if it asks to talk to the player, "restart <hint>" with the restart style hint the
// client sets (0 if running, 1 anyway, 2 immediately, 3 never), and "done" once the client has
// saved itself, after which the client is told to die. It ends when its client closes the
// connection ("closed"); one client is all a test needs.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<SmsConn> g_clients;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = previousId ? previousId : SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    g_clients.push_back(conn);
    Say("registered");
    return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int) {
    Say("interact");
    SmsInteract(conn);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        const SmProp* property = properties[i];
        if (std::strcmp(property->name, SmRestartStyleHint) == 0 && property->num_vals > 0 &&
            property->vals[0].length > 0)
            Say("restart " +
                std::to_string(static_cast<const unsigned char*>(property->vals[0].value)[0]));
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void SaveYourselfDone(SmsConn conn, SmPointer, Bool) {
    Say("done");
    SmsDie(conn);
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    Say("closed");
    std::exit(0);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *callbacks = {};
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
    callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {
    };
    callbacks->save_yourself_phase2_request.callback = [](SmsConn conn, SmPointer) {
        SmsSaveYourselfPhase2(conn);
    };
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = [](SmsConn, SmPointer, int count, char** names) {
        for (int i = 0; i < count; ++i)
            std::free(names[i]);
        std::free(names);
    };
    callbacks->get_properties.callback = [](SmsConn conn, SmPointer) {
        SmsReturnProperties(conn, 0, nullptr);
    };
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

// Clients of this test need no authentication: the socket is the test's own.
Bool AnyHost(char*) {
    return True;
}

} // namespace

int main() {
    char error[256] = "";
    if (!SmsInitialize("vellora-tests", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(id, "local/", 6) == 0)
            local.push_back(listeners[i]);
        std::free(id);
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    }
    char* address = IceComposeNetworkIdList(int(local.size()), local.data());
    Say(std::string("SESSION_MANAGER=") + address);
    std::free(address);

    std::vector<IceConn> connections;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj listener : local)
            fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        for (IceConn connection : connections)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        if (fds[0].revents) {
            char line[64] = "";
            if (!std::fgets(line, sizeof line, stdin))
                return 0;
            if (std::strcmp(line, "logout\n") == 0)
                for (SmsConn client : g_clients)
                    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
        }
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (!fds[1 + i].revents)
                continue;
            IceAcceptStatus status;
            if (IceConn connection = IceAcceptConnection(local[i], &status))
                connections.push_back(connection);
        }
        const std::size_t first = 1 + local.size();
        std::vector<IceConn> open;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            IceConn connection = connections[i];
            if (fds[first + i].revents) {
                // The connection's setup and the protocol's messages alike.
                if (IceConnectionStatus(connection) == IceConnectPending)
                    while (IceConnectionStatus(connection) == IceConnectPending &&
                           IceProcessMessages(connection, nullptr, nullptr) ==
                               IceProcessMessagesSuccess) {
                    }
                else if (IceProcessMessages(connection, nullptr, nullptr) !=
                         IceProcessMessagesSuccess)
                    continue;
            }
            if (IceConnectionStatus(connection) != IceConnectRejected &&
                IceConnectionStatus(connection) != IceConnectIOError)
                open.push_back(connection);
        }
        connections = open;
    }
}
