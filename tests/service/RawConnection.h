#pragma once

#include <chrono>
#include <string>

// A TCP connection to 127.0.0.1:Port from another loopback address, for what no
// well-behaved client sends: bytes one by one, endless headers, bodies announced and never
// sent. The service counts its connections per address, so attackers come from From.
class TRawConnection
{
public:
    explicit TRawConnection(int Port, const char* From = "127.0.0.2");
    ~TRawConnection();
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    bool IsConnected() const { return v_Socket >= 0 && v_Connected; }
    // False once the service has closed the connection.
    bool Send(const std::string& Bytes);
    // Whether the service has ended the connection, waiting up to Wait for it; what it
    // sent before is kept for GetStatus.
    bool IsClosed(std::chrono::milliseconds Wait);
    // The status of the reply received so far, 0 when none.
    int GetStatus() const;
    const std::string& GetReceived() const { return v_Received; }

private:
    int v_Socket = -1;
    bool v_Connected = false;
    bool v_Closed = false;
    std::string v_Received;
};
