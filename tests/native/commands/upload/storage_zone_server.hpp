#pragma once
// An in-memory storage zone behind the storage API's PUT and GET, with the AccessKey check,
// scripted answers for chosen requests, and a log of what arrived.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/local_http_server.hpp"

namespace brisalen::testing {

struct StorageRequest {
  std::string method;
  std::string target;  // as on the wire
  std::string path;    // decoded: the object's key
  std::optional<std::string> content_length;
  bool has_content_type = false;
  int client_port = 0;  // the same for two requests on one connection
};

struct ScriptedAnswer {
  int status;
  std::string body;
  std::string content_type = "application/json";
  bool cut_short = false;  // announce more body than is sent, then close
};

class StorageZoneServer {
 public:
  StorageZoneServer(std::string zone, std::string password) : zone_(std::move(zone)), password_(std::move(password)) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); };
    server_.routes().Get(R"(/.*)", handle);
    server_.routes().Put(R"(/.*)", handle);
    server_.start();
  }

  std::string endpoint() const { return server_.base(); }
  const std::string& zone() const { return zone_; }

  void store(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    objects_[path] = std::move(bytes);
  }
  std::optional<std::string> object(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = objects_.find(path);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
  }
  std::size_t object_count() {
    std::lock_guard lock(mutex_);
    return objects_.size();
  }
  std::vector<StorageRequest> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Requests of this method and decoded path get this answer from now on.
  void script(const std::string& method, const std::string& path, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    scripted_[method + " " + path] = std::move(answer);
  }
  void clear_scripts() {
    std::lock_guard lock(mutex_);
    scripted_.clear();
  }
  // GETs wait until this many have arrived (or a few seconds passed), so that rotations
  // run side by side from their downloads on.
  void hold_gets_until(int count) {
    std::lock_guard lock(mutex_);
    gets_needed_ = count;
  }

 private:
  void serve(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    StorageRequest seen{req.method,     req.target, req.path, std::nullopt, req.has_header("Content-Type"),
                        req.remote_port};
    if (req.has_header("Content-Length")) seen.content_length = req.get_header_value("Content-Length");
    requests_.push_back(seen);

    if (req.method == "GET" && gets_needed_ > 0) {
      ++gets_arrived_;
      arrived_.notify_all();
      arrived_.wait_for(lock, std::chrono::seconds(5), [this] { return gets_arrived_ >= gets_needed_; });
    }
    if (auto found = scripted_.find(req.method + " " + req.path); found != scripted_.end()) {
      answer(res, found->second);
      return;
    }
    if (req.get_header_value("AccessKey") != password_) {
      res.status = 401;
      res.set_content(R"({"HttpCode":401,"Message":"Unauthorized"})", "application/json");
      return;
    }
    if (req.method == "PUT") {
      objects_[req.path] = req.body;
      res.status = 201;
      res.set_content(R"({"HttpCode":201,"Message":"File uploaded."})", "application/json");
      return;
    }
    auto object = objects_.find(req.path);
    if (object == objects_.end()) {
      res.status = 404;
      res.set_content(R"({"HttpCode":404,"Message":"Object Not Found"})", "application/json");
      return;
    }
    res.status = 200;
    res.set_content(object->second, "application/octet-stream");
  }

  static void answer(httplib::Response& res, const ScriptedAnswer& scripted) {
    res.status = scripted.status;
    // A body after 204 would be read as the start of the next answer on a reused connection.
    if (scripted.status == 204 || scripted.status == 304) return;
    if (!scripted.cut_short) {
      res.set_content(scripted.body, scripted.content_type.c_str());
      return;
    }
    std::string body = scripted.body;
    res.set_content_provider(body.size() + 100, scripted.content_type.c_str(),
                             [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size());
                               return false;
                             });
  }

  std::string zone_;
  std::string password_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::map<std::string, std::string> objects_;
  std::map<std::string, ScriptedAnswer> scripted_;
  std::vector<StorageRequest> requests_;
  int gets_needed_ = 0;
  int gets_arrived_ = 0;
  LocalHttpServer server_;  // last: stopped first, before what its handlers use goes away
};

}  // namespace brisalen::testing
