#pragma once

#include "libusb-api.h"
#include "serial-interface-adapter.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The device link over the detector's USB bridge with libusb bulk
// transfers: a libusb context, the device opened by vendor and product id
// with its two interfaces claimed, a reader thread that hands every
// received chunk to the link engine, and writing in transfers of at most
// 512 bytes.
//
// init, openDevice, startReading, stopReading and serialClose come from the
// owner's thread, one at a time; sends may come from any thread.
class UsbInterface : public SerialInterfaceAdapter {
public:
    // Size of one transfer.
    static constexpr int buffer_size = 512;

    static constexpr std::uint16_t VENDOR_ID = 0x1A86;
    static constexpr std::uint16_t PRODUCT_ID = 0xFE0C;
    static constexpr unsigned char ENDPOINT_IN = 0x82;
    static constexpr unsigned char ENDPOINT_OUT = 0x02;
    static constexpr std::chrono::milliseconds READ_TIMEOUT{100};

    // Owner's thread. Closed, no context, no device, no reader; makes no
    // libusb call. The second form runs on the given calls (tests).
    UsbInterface();
    explicit UsbInterface(std::shared_ptr<LibusbApi> api);
    // Owner's thread. Closes the device and exits the context, if any.
    ~UsbInterface() override;

    // Owner's thread. Creates the libusb context (once: a second call keeps
    // the first context) and prints "usbinit " and the result text.
    bool init();
    // Owner's thread. Opens the detector and claims its interfaces 0 and 1;
    // an open device is closed first. False (the transport stays closed)
    // without a context, without the device, or when a claim fails.
    bool openDevice();
    // Owner's thread. Starts the reader while a device is open and no reader runs.
    void startReading();
    // Owner's thread. Ends the reader (within about one read time-out) and joins it.
    void stopReading();

    // Owner's thread, never the reader. Ends the reader, then closes the
    // device; harmless when already closed.
    void serialClose() override;
    // Any thread: true unless both a context and a device are held.
    bool isClosed() override;
    // Any thread: "USB".
    std::string getName() override;

protected:
    // Sending thread. Writes the bytes in bulk transfers of at most 512
    // bytes, each within the time-out; throws std::runtime_error
    // ("usb IO error") when a transfer fails or is short, or when no device
    // is open.
    void sendBytes(buffer_t bytes, std::chrono::milliseconds timeout) override;

private:
    // Reader thread: reads devh until the transport is closed or the
    // reader is stopped.
    void listenUsb(libusb_device_handle* handle);
    // Any thread: prints the text of a libusb result code.
    static void printResult(int code);

    std::shared_ptr<LibusbApi> api; // the libusb calls; set at construction
    libusb_context* cx = nullptr;       // guarded by deviceMutex (written by the owner's thread)
    libusb_device_handle* devh = nullptr; // guarded by deviceMutex (written by the owner's thread)
    // True while no device is claimed. Written by the owner's thread, read
    // by the reader on every pass.
    std::atomic_bool closed{true};
    // Set by stopReading() to end the reader while the device stays open.
    std::atomic_bool stopRequested{false};
    std::unique_ptr<std::thread> readingThread; // owner's thread only

    // Guards cx and devh; held only briefly.
    std::mutex deviceMutex;
    // Held across each whole send and while the device is being closed, so
    // that no transfer runs on a closed handle. Taken before deviceMutex.
    std::mutex sendMutex;
};
