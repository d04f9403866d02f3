/*
 * Carries bytes to and from the detector over libusb bulk transfers, through an injected LibusbApi
 * so that tests can supply the calls. init creates the context, openDevice opens the device by
 * vendor and product id and claims interfaces 0 and 1, and startReading runs listenUsb on its own
 * thread, which hands each received chunk to processNewData. sendBytes writes in chunks of
 * buffer_size while holding sendMutex. serialClose sets closed, joins the reader, then takes
 * sendMutex and deviceMutex to clear the handle, so no transfer runs on a closed handle. The owner
 * calls init, then openDevice, then startReading.
 */
#include "usb-interface.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>

namespace {

// Pause of the reader after a transfer that delivered nothing and came back
// long before its time-out: the device is gone, and every further transfer
// would fail at once.
constexpr auto FAILED_READ_PAUSE = std::chrono::milliseconds(100);

} // namespace

// Namespace-scope definition of the static member, which older standards need because READ_TIMEOUT
// is bound to a reference in expressions such as READ_TIMEOUT / 2.
constexpr std::chrono::milliseconds UsbInterface::READ_TIMEOUT;

UsbInterface::UsbInterface() : UsbInterface(std::make_shared<RealLibusbApi>()) {}

UsbInterface::UsbInterface(std::shared_ptr<LibusbApi> api) : api(std::move(api)) {}

UsbInterface::~UsbInterface()
{
    // The device handle is closed before the context it was opened in is exited.
    UsbInterface::serialClose();
    if (cx)
        api->exit(cx);
}

std::string UsbInterface::getName() { return "USB"; }

bool UsbInterface::isClosed()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    return !(cx && devh);
}

bool UsbInterface::init()
{
    int result = 0;
    // A repeated call leaves result at 0, so it reports success while keeping the first context.
    if (!cx) {
        libusb_context* created = nullptr;
        result = api->init(&created);
        if (result >= 0) {
            std::lock_guard<std::mutex> lock(deviceMutex);
            cx = created;
        }
    }
    printf("usbinit ");
    printResult(result);
    return result >= 0;
}

bool UsbInterface::openDevice()
{
    // Never two handles at once: the first would leak.
    UsbInterface::serialClose();

    // Without a context no open is tried, and the same "Error finding USB device" is printed.
    libusb_device_handle* handle = cx ? api->openDeviceWithVidPid(cx, VENDOR_ID, PRODUCT_ID) : nullptr;
    if (!handle) {
        printf("Error finding USB device\n");
        fflush(stdout);
        return false;
    }
    printf("Device connected\n");
    fflush(stdout);

    // A failed detach is not checked by itself; it shows up as a failed claim. On a failed claim,
    // closing the handle also releases interface 0 if it was claimed. devh stays null and closed
    // stays true, so the transport stays closed.
    for (int interfaceNumber : {0, 1}) {
        if (api->kernelDriverActive(handle, interfaceNumber) != 0)
            api->detachKernelDriver(handle, interfaceNumber);
        if (api->claimInterface(handle, interfaceNumber) < 0) {
            api->close(handle);
            return false;
        }
    }

    {
        std::lock_guard<std::mutex> lock(deviceMutex);
        devh = handle;
    }
    // closed is cleared only after devh is published, so a reader started afterwards always finds
    // a handle.
    closed = false;
    return true;
}

void UsbInterface::startReading()
{
    libusb_device_handle* handle;
    {
        std::lock_guard<std::mutex> lock(deviceMutex);
        handle = devh;
    }
    // The reader gets the handle by value, so it never needs deviceMutex. The readingThread check
    // keeps a second call from overwriting a thread that is still joinable.
    if (!closed && handle && !readingThread)
        readingThread = std::make_unique<std::thread>(&UsbInterface::listenUsb, this, handle);
}

void UsbInterface::stopReading()
{
    if (!readingThread)
        return;
    stopRequested = true;
    if (readingThread->joinable())
        readingThread->join();
    readingThread.reset();
    // This is reset only after the join, so the next startReading begins a reader that does not
    // stop at once.
    stopRequested = false;
}

void UsbInterface::serialClose()
{
    // Order: closed flag, join the reader (within one read time-out), close
    // the handle once no send is running on it.
    closed = true;
    stopReading();

    libusb_device_handle* handle;
    {
        // The lock order, sendMutex before deviceMutex, matches sendBytes. Taking sendMutex waits
        // for a running send to end.
        std::lock_guard<std::mutex> sendLock(sendMutex);
        std::lock_guard<std::mutex> lock(deviceMutex);
        handle = devh;
        devh = nullptr;
    }
    // The claimed interfaces are released with the handle; kernel drivers
    // are not re-attached.
    if (handle)
        api->close(handle);
}

void UsbInterface::sendBytes(buffer_t bytes, std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> sendLock(sendMutex);
    libusb_device_handle* handle;
    {
        std::lock_guard<std::mutex> lock(deviceMutex);
        handle = devh;
    }
    if (!handle)
        throw std::runtime_error("usb IO error");

    // libusb reads a time-out of 0 as "no time-out": the shortest wait is 1 ms.
    const auto ms = std::clamp<long long>(timeout.count(), 1, UINT_MAX);
    // For example, 1200 bytes go as 512, 512 and 176. A failure part-way throws after the earlier
    // chunks have already been sent.
    for (std::size_t offset = 0; offset < bytes.size(); offset += buffer_size) {
        const int length = static_cast<int>(std::min<std::size_t>(buffer_size, bytes.size() - offset));
        int transferred = 0;
        const int result = api->bulkTransfer(handle, ENDPOINT_OUT, reinterpret_cast<unsigned char*>(&bytes[offset]),
                                             length, &transferred, static_cast<unsigned int>(ms));
        if (result < 0 || transferred < length)
            throw std::runtime_error("usb IO error");
    }
}

void UsbInterface::listenUsb(libusb_device_handle* handle)
{
    while (!closed && !stopRequested) {
        unsigned char buffer[buffer_size];
        int transferred = 0;
        const auto started = std::chrono::steady_clock::now();
        const int result = api->bulkTransfer(handle, ENDPOINT_IN, buffer, buffer_size, &transferred,
                                             static_cast<unsigned int>(READ_TIMEOUT.count()));
        // A time-out that still moved some bytes delivers them too.
        if (result != LIBUSB_ERROR_IO && transferred > 0) {
            // The min caps the size at the buffer even if the reported count were larger.
            const auto size = static_cast<std::size_t>(std::min(transferred, buffer_size));
            processNewData(buffer_t(reinterpret_cast<const char*>(buffer), size));
            continue;
        }
        // For example, a failure that returns after 5 ms (under 50 ms) pauses for 100 ms. A full
        // 100 ms time-out with nothing read goes straight into the next read.
        if (std::chrono::steady_clock::now() - started < READ_TIMEOUT / 2) {
            // Short steps, so that a close does not wait for the whole pause.
            const auto until = std::chrono::steady_clock::now() + FAILED_READ_PAUSE;
            while (!closed && !stopRequested && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void UsbInterface::printResult(int code)
{
    const char* text;
    if (code >= 0) {
        text = "successful\n";
    } else {
        // Any negative code not listed prints "error: unknown".
        switch (code) {
        case LIBUSB_ERROR_IO: text = "error: IO\n"; break;
        case LIBUSB_ERROR_INVALID_PARAM: text = "error: invalid param\n"; break;
        case LIBUSB_ERROR_ACCESS: text = "error: access\n"; break;
        case LIBUSB_ERROR_NO_DEVICE: text = "error: no device\n"; break;
        case LIBUSB_ERROR_NOT_FOUND: text = "error: not found\n"; break;
        case LIBUSB_ERROR_BUSY: text = "error: busy\n"; break;
        case LIBUSB_ERROR_TIMEOUT: text = "error: timeout\n"; break;
        case LIBUSB_ERROR_OVERFLOW: text = "error: overflow\n"; break;
        case LIBUSB_ERROR_PIPE: text = "error: pipe\n"; break;
        case LIBUSB_ERROR_INTERRUPTED: text = "error: interrupted\n"; break;
        case LIBUSB_ERROR_NO_MEM: text = "error: no mem\n"; break;
        case LIBUSB_ERROR_NOT_SUPPORTED: text = "error: not supported\n"; break;
        case LIBUSB_ERROR_OTHER: text = "error: other\n"; break;
        default: text = "error: unknown\n"; break;
        }
    }
    printf("%s", text);
    fflush(stdout);
}
