#include "usb-tty.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {

// A read returns after this long on a quiet line (VTIME 10).
constexpr auto READ_TIMEOUT = std::chrono::milliseconds(1000);
// Pause of the reader after a read that failed or came back empty long
// before its time-out: the device is gone or hung up, and every further read
// would return at once.
constexpr auto FAILED_READ_PAUSE = std::chrono::milliseconds(100);

// Read errors that mean the device is gone (unplugged, hung up).
bool meansDeviceGone(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

bool pathExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

void printError(const char* call, int error)
{
    printf("Error %i from %s: %s\n", error, call, strerror(error));
    fflush(stdout);
}

// The raw mode of the line: 8N1, no flow control, receiver on, modem lines
// ignored, non-canonical input without echo or CR/LF translation, newline
// sent as CR LF, 1 s read time-out. Terminal signal characters are off: a
// 0x03, 0x1A or 0x1C of line noise would otherwise be taken as a signal and
// flush all input not read yet. Every other bit, control character and the
// speed stay as the terminal has them.
void makeRaw(termios& tty)
{
    tty.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tty.c_cflag |= CS8 | CREAD | CLOCAL;

    tty.c_lflag &= ~(ICANON | ECHO | ECHOE | ECHONL | ISIG);

    tty.c_iflag &= ~(IXON | IXOFF | IXANY);
    tty.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL);

    tty.c_oflag |= OPOST | ONLCR;

    tty.c_cc[VTIME] = 10;
    tty.c_cc[VMIN] = 0;
}

} // namespace

UsbTty::UsbTty() = default;

UsbTty::UsbTty(std::string comPort) : portName(std::move(comPort)) {}

UsbTty::~UsbTty() { UsbTty::serialClose(); }

void UsbTty::setPortName(std::string name) { portName = std::move(name); }

std::string UsbTty::getName() { return "UsbTTY"; }

bool UsbTty::isClosed() { return closed; }

bool UsbTty::openPort()
{
    if (portName.empty())
        return false;
    // One port at a time: a second open must neither leak the descriptor
    // nor leave a reader on the old port.
    UsbTty::serialClose();

    // O_NOCTTY: the port must never become the controlling terminal of a
    // program that has none, or unplugging the detector would hang it up.
    const int fd = ::open(portName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        printError("open", errno);
        return false;
    }

    termios tty{};
    if (tcgetattr(fd, &tty) != 0) {
        printError("tcgetattr", errno);
        ::close(fd);
        return false;
    }
    makeRaw(tty);
    if (tcsetattr(fd, TCSANOW, &tty) != 0) {
        printError("tcsetattr", errno);
        ::close(fd);
        return false;
    }

    // Text left over from an earlier port must not disturb the framing of
    // this one. No reader runs at this point.
    resetRecvBuffer();
    {
        std::lock_guard<std::mutex> lock(portMutex);
        port = fd;
        lost = false;
        closed = false;
    }
    startReading(fd);
    return true;
}

bool UsbTty::isLost() { return lost; }

void UsbTty::startReading(int fd)
{
    if (!readingThread)
        readingThread = std::make_shared<std::thread>(&UsbTty::readLoop, this, fd, portName);
}

void UsbTty::serialClose()
{
    // Order: closed flag (no send passes it afterwards), join the reader
    // (it sees the flag after its current read, within about 1 s), close
    // the descriptor.
    bool wasOpen;
    {
        std::lock_guard<std::mutex> lock(portMutex);
        wasOpen = !closed;
        closed = true;
    }
    closing.notify_all(); // a reader that found the device gone waits for this
    if (readingThread && readingThread->joinable())
        readingThread->join();
    readingThread.reset();
    if (wasOpen) {
        std::lock_guard<std::mutex> lock(portMutex);
        ::close(port);
        port = -1;
    }
}

void UsbTty::sendBytes(buffer_t bytes, std::chrono::milliseconds)
{
    std::lock_guard<std::mutex> lock(portMutex);
    if (closed)
        return; // no detector linked: the request simply gets no answer
    // A failed or short write is not reported: the waiting transaction
    // gets no answer within its time-out.
    const ssize_t written = ::write(port, bytes.data(), bytes.size());
    (void)written;
}

void UsbTty::readLoop(int fd, std::string path)
{
    int quickEmptyReads = 0;
    while (!closed) {
        char buffer[buffer_size];
        const auto started = std::chrono::steady_clock::now();
        const ssize_t n = ::read(fd, buffer, buffer_size);
        const int error = errno;
        if (n > 0) {
            quickEmptyReads = 0;
            processNewData(buffer_t(buffer, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && error == EINTR)
            continue;
        const bool quick = std::chrono::steady_clock::now() - started < READ_TIMEOUT / 2;
        quickEmptyReads = n == 0 && quick ? quickEmptyReads + 1 : 0;
        // A device that is gone fails its reads, or (some adapters) keeps
        // returning nothing at once while its device file has vanished. A
        // quiet line returns nothing only after the read time-out.
        if (!closed && ((n < 0 && meansDeviceGone(error)) || (quickEmptyReads >= 2 && !pathExists(path)))) {
            reportLoss(n < 0 ? error : ENODEV);
            return;
        }
        if (n < 0 || quick) {
            // Short steps, so that a close does not wait for the whole pause.
            const auto until = std::chrono::steady_clock::now() + FAILED_READ_PAUSE;
            while (!closed && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void UsbTty::reportLoss(int error)
{
    printError("read", error);
    lost = true;
    const std::system_error loss(error, std::generic_category(), "serial port lost");
    fireError(&loss);
    // The port stays open until its owner closes it; nothing more is read.
    std::unique_lock<std::mutex> lock(portMutex);
    closing.wait(lock, [this] { return closed.load(); });
}
