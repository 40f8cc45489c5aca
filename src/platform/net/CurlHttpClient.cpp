/*
 * Carries requests from the main loop to a transfer thread and their answers back. send() queues a
 * transfer under the mutex and wakes the thread, which gives it a curl handle, drives all running
 * transfers together and collects each body as it arrives. A finished transfer becomes a response
 * posted to the main loop, so callbacks run there and not on the transfer thread. Only the
 * incoming queue is shared under the lock; the running list belongs to the thread until it is
 * joined.
 */
#include "platform/net/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/loop/Loop.hpp"
#include "platform/net/UrlCoding.hpp"

namespace trivok {

namespace {
// The longest single poll; a new request or shutdown wakes it sooner.
constexpr int POLL_MS = 1000;

// Lives on the heap because curl keeps pointers to it and its error buffer; moving the unique_ptr
// between lists leaves the address unchanged.
struct Transfer {
    HttpRequest request;
    Callback<const HttpResponse&> answer;
    CURL* easy = nullptr;
    std::string postData;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

// Curl may call this many times for one body. Returning a count other than the one received would
// abort the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* transfer) {
    static_cast<Transfer*>(transfer)->body.append(data, size * count);
    return size * count;
}

void answerLater(Callback<const HttpResponse&> answer, HttpResponse response) {
    Loop::main().post(
        [answer = std::move(answer), response = std::move(response)] { answer(response); });
}
}  // namespace

bool isHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

struct CurlHttpClient::Impl {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    std::list<std::unique_ptr<Transfer>> running;    // the transfer thread's own
    std::atomic<bool> stopping{false};
    std::thread thread;

    Impl() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        // Started last, since run() uses the multi handle at once.
        thread = std::thread([this] { run(); });
    }
    // The thread must be joined before the handles are touched, as it may be inside curl until
    // then. Requests still in the incoming queue have no curl handle yet and are simply freed.
    ~Impl() {
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        curl_multi_cleanup(multi);
    }

    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        const HttpRequest& request = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (request.method == HttpRequest::Method::Post) {
            transfer->postData = UrlCoding::encodeVariables(request.form);
            // Curl does not copy these bytes, so they stay in the transfer until it ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postData.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                             static_cast<long>(transfer->postData.size()));
        }
        curl_multi_add_handle(multi, easy);
        running.push_back(std::move(transfer));
    }

    void finish(CURL* easy, CURLcode code) {
        const auto found = std::find_if(running.begin(), running.end(),
                                        [easy](const auto& t) { return t->easy == easy; });
        if (found == running.end()) return;
        Transfer& transfer = **found;
        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
        // A reply such as 404 is still CURLE_OK here: the error stays empty and the status tells
        // the outcome.
        if (code != CURLE_OK) {
            response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        }
        answerLater(std::move(transfer.answer), std::move(response));
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        // Erased last, because `transfer` refers into this entry and curl holds pointers to it
        // until the cleanup.
        running.erase(found);
    }

    void run() {
        while (!stopping) {
            {
                const std::lock_guard lock(mutex);
                while (!incoming.empty()) {
                    start(std::move(incoming.front()));
                    incoming.pop_front();
                }
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // The result is passed by value, as removing the handle in finish() invalidates
                // the message.
                if (message->msg == CURLMSG_DONE)
                    finish(message->easy_handle, message->data.result);
            }
            // A wakeup sent before this call still ends it at once, so a request queued just after
            // the queue was emptied does not wait out the poll.
            curl_multi_poll(multi, nullptr, 0, POLL_MS, nullptr);
        }
    }
};

CurlHttpClient::CurlHttpClient() : _impl(std::make_unique<Impl>()) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(const HttpRequest& request, Callback<const HttpResponse&> answer) {
    if (!isHttpUrl(request.url)) {
        HttpResponse refused;
        refused.error = "only http and https addresses are sent";
        answerLater(std::move(answer), std::move(refused));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->answer = std::move(answer);
    {
        const std::lock_guard lock(_impl->mutex);
        _impl->incoming.push_back(std::move(transfer));
    }
    // Comes after the push, so the woken thread finds the request; this curl call may be made from
    // another thread.
    curl_multi_wakeup(_impl->multi);
}

}  // namespace trivok
