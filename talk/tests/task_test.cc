// Tasks and task runners: steps, time-outs on the virtual clock, ends, aborts, parents.
#include "talk/base/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "talk/base/taskrunner.h"
#include "talk/base/thread.h"
#include "talk/base/timeutils.h"

namespace talk_base {
namespace {

// Runs its tasks when told to; counts wake-ups.
class TestRunner : public TaskRunner {
 public:
  // Does not call RunTasks, so a test decides when steps run and can look at a task between two
  // runs.
  void WakeTasks() override { ++wakes; }
  int wakes = 0;
};

// What a ScriptedTask saw, kept outside the task since the runner deletes it.
struct Trace {
  std::vector<std::string> calls;
  int stops = 0;
  bool deleted = false;
};

// A task whose steps answer from fixed states and that logs its calls.
class ScriptedTask : public Task, public sigslot::has_slots<> {
 public:
  ScriptedTask(TaskParent* parent, Trace* trace, int start_result = STATE_RESPONSE)
      : Task(parent), start_result(start_result), trace_(trace) {
    // Logged apart from OnTimeout, so the log also shows which of the two comes first.
    SignalTimeout.connect(this, &ScriptedTask::OnSignalTimeout);
  }
  ~ScriptedTask() override { trace_->deleted = true; }

  int start_result;
  // By default a started task logs "start" and "response" and then waits. A test changes these
  // public results while the task is blocked and wakes it to steer the next step.
  int response_result = STATE_BLOCKED;
  int timeout_result = STATE_DONE;
  using Task::Error;
  using Task::GetStateName;

 protected:
  int ProcessStart() override {
    trace_->calls.push_back("start");
    return start_result;
  }
  int ProcessResponse() override {
    trace_->calls.push_back("response");
    return response_result;
  }
  int OnTimeout() override {
    trace_->calls.push_back("timeout");
    return timeout_result;
  }
  void Stop() override { ++trace_->stops; }

 private:
  void OnSignalTimeout() { trace_->calls.push_back("signal"); }
  Trace* trace_;
};

using Calls = std::vector<std::string>;

TEST(TaskTest, StepsUntilBlockedThenWakesToTheEndAndIsDeleted) {
  TestRunner runner;
  Trace trace;
  auto* task = new ScriptedTask(&runner, &trace);
  EXPECT_EQ(ScriptedTask::STATE_INIT, task->GetState());
  task->Start();
  EXPECT_EQ(1, runner.wakes);
  runner.RunTasks();
  // One run carries the task through its steps until one blocks: the start step answers
  // STATE_RESPONSE, and the response step answers STATE_BLOCKED.
  EXPECT_EQ(Calls({"start", "response"}), trace.calls);
  // Being blocked is kept apart from the state: the task stays in RESPONSE, so a wake-up repeats
  // that step and the log gains a second "response".
  EXPECT_EQ(ScriptedTask::STATE_RESPONSE, task->GetState());
  EXPECT_TRUE(task->Blocked());
  EXPECT_FALSE(runner.AllChildrenDone());

  task->response_result = ScriptedTask::STATE_DONE;
  task->Wake();
  EXPECT_EQ(2, runner.wakes);
  // The runner deletes the task during this call, so |task| must not be used afterwards; the
  // checks below go through |trace|.
  runner.RunTasks();
  EXPECT_EQ(Calls({"start", "response", "response"}), trace.calls);
  EXPECT_EQ(1, trace.stops);
  EXPECT_TRUE(trace.deleted);
  EXPECT_TRUE(runner.AllChildrenDone());
  EXPECT_FALSE(runner.AnyChildError());
}

TEST(TaskTest, AFailedTaskIsStoppedDeletedAndCountedAsAnError) {
  TestRunner runner;
  Trace trace;
  (new ScriptedTask(&runner, &trace, ScriptedTask::STATE_ERROR))->Start();
  runner.RunTasks();
  EXPECT_EQ(1, trace.stops);
  EXPECT_TRUE(trace.deleted);
  EXPECT_TRUE(runner.AnyChildError());

  Trace late;
  auto* task = new ScriptedTask(&runner, &late);
  task->Start();
  runner.RunTasks();
  task->Error();  // between steps
  runner.RunTasks();
  EXPECT_TRUE(late.deleted);
  // The log has not grown since the first run: a task put in error takes no further step before it
  // is deleted.
  EXPECT_EQ(Calls({"start", "response"}), late.calls);
}

// Throws from its first step, then ends.
class ThrowOnceTask : public Task {
 public:
  explicit ThrowOnceTask(TaskParent* parent) : Task(parent) {}

 protected:
  int ProcessStart() override {
    // The flag is set before the throw, so a second run of this step would end the task and not
    // throw again.
    if (!thrown_) {
      thrown_ = true;
      throw std::runtime_error("step failed");
    }
    return STATE_DONE;
  }

 private:
  bool thrown_ = false;
};

TEST(TaskTest, ARunnerKeepsRunningTasksAfterAStepThrew) {
  TestRunner runner;
  (new ThrowOnceTask(&runner))->Start();
  EXPECT_THROW(runner.RunTasks(), std::runtime_error);

  Trace trace;
  (new ScriptedTask(&runner, &trace, ScriptedTask::STATE_DONE))->Start();
  // A runner still marked as running after the exception would do nothing here. AllChildrenDone
  // below covers the task that threw as well as the new one.
  runner.RunTasks();
  EXPECT_EQ(Calls({"start"}), trace.calls);
  EXPECT_TRUE(trace.deleted);
  EXPECT_TRUE(runner.AllChildrenDone());
}

TEST(TaskTest, TimeOutFiresOnPollAtTheDeadlineOfTheVirtualClock) {
  ScopedFakeClock clock;
  TestRunner runner;
  Trace trace;
  auto* task = new ScriptedTask(&runner, &trace);
  task->set_timeout_seconds(30);
  EXPECT_EQ(0, task->timeout_time());  // not armed before the task runs
  task->Start();
  runner.RunTasks();
  // The fake clock starts at 0, so 30 seconds give a deadline of 30000 ms.
  EXPECT_EQ(30000, task->timeout_time());
  EXPECT_EQ(30000, runner.next_task_timeout());

  // One millisecond short of the deadline a poll must change nothing. At exactly 30000 it unblocks
  // the task, and the following RunTasks carries out the time-out.
  clock.AdvanceTimeMillis(29999);
  runner.PollTasks();
  EXPECT_TRUE(task->Blocked());
  clock.AdvanceTimeMillis(1);
  runner.PollTasks();
  EXPECT_FALSE(task->Blocked());
  runner.RunTasks();
  // OnTimeout runs before SignalTimeout is raised; its answer, STATE_DONE, then ends the task.
  EXPECT_EQ(Calls({"start", "response", "timeout", "signal"}), trace.calls);
  EXPECT_TRUE(trace.deleted);
  // 0 stands for no time-out pending; the ended task's deadline must not linger in the runner.
  EXPECT_EQ(0, runner.next_task_timeout());
}

TEST(TaskTest, TheTimeOutIsCheckedFirstAndRestartedByEveryStepThatMovesOn) {
  ScopedFakeClock clock;
  TestRunner runner;
  Trace trace;
  auto* task = new ScriptedTask(&runner, &trace, ScriptedTask::STATE_BLOCKED);
  task->set_timeout_seconds(30);
  task->Start();
  runner.RunTasks();  // INIT -> START arms the time-out; START then blocks
  EXPECT_EQ(30000, task->timeout_time());

  // At 20 s the start step runs again but only blocks. That is no progress, so the deadline stays
  // at 30000 and does not move to 50000.
  clock.AdvanceTimeSeconds(20);
  task->Wake();
  runner.RunTasks();  // blocked again: the time-out keeps running
  EXPECT_EQ(30000, task->timeout_time());

  task->start_result = ScriptedTask::STATE_RESPONSE;
  task->Wake();
  runner.RunTasks();  // START -> RESPONSE at 20 s restarts it
  // The step moved on at 20000, so the new deadline is 20000 + 30000.
  EXPECT_EQ(50000, task->timeout_time());

  // Woken past its deadline, the task times out even though its answer is there.
  clock.AdvanceTimeSeconds(31);
  // The clock now reads 51000, 1000 past the deadline. PollTasks is not called, so RunTasks itself
  // has to compare the time before the step; the log keeps its single "response" from the earlier
  // run.
  task->response_result = ScriptedTask::STATE_DONE;
  task->Wake();
  runner.RunTasks();
  EXPECT_EQ(Calls({"start", "start", "start", "response", "timeout", "signal"}), trace.calls);
  EXPECT_TRUE(trace.deleted);
}

TEST(TaskTest, ATimeOutThatGoesOnRearmsTheTimeOut) {
  ScopedFakeClock clock;
  TestRunner runner;
  Trace trace;
  auto* task = new ScriptedTask(&runner, &trace);
  // The answer of OnTimeout is the next state, so STATE_START sends the task round again where
  // STATE_DONE would end it.
  task->timeout_result = ScriptedTask::STATE_START;
  task->set_timeout_seconds(30);
  task->Start();
  runner.RunTasks();
  clock.AdvanceTimeSeconds(30);
  runner.PollTasks();
  runner.RunTasks();
  EXPECT_EQ(Calls({"start", "response", "timeout", "signal", "start", "response"}), trace.calls);
  // Timed out at 30000 and armed again for 30 seconds more.
  EXPECT_EQ(60000, task->timeout_time());
  EXPECT_FALSE(trace.deleted);
}

TEST(TaskTest, AbortingAParentAbortsItsChildren) {
  TestRunner runner;
  Trace parent_trace, child_trace, grandchild_trace, unstarted_trace;
  auto* parent = new ScriptedTask(&runner, &parent_trace);
  auto* child = new ScriptedTask(parent, &child_trace);
  auto* grandchild = new ScriptedTask(child, &grandchild_trace);
  auto* unstarted = new ScriptedTask(parent, &unstarted_trace);
  parent->Start();
  child->Start();
  grandchild->Start();
  runner.RunTasks();
  EXPECT_FALSE(parent->AllChildrenDone());

  // Stop has run on every level by the time Abort returns; the tasks that were started are gone
  // after the next RunTasks.
  parent->Abort();
  for (Trace* t : {&parent_trace, &child_trace, &grandchild_trace, &unstarted_trace}) {
    EXPECT_EQ(1, t->stops);
  }
  // Abort marks even a task that never took a step as done and failed.
  EXPECT_TRUE(unstarted->IsDone());
  EXPECT_TRUE(unstarted->HasError());
  runner.RunTasks();
  EXPECT_TRUE(parent_trace.deleted);
  EXPECT_TRUE(child_trace.deleted);
  EXPECT_TRUE(grandchild_trace.deleted);
  EXPECT_FALSE(unstarted_trace.deleted);  // never started: still its creator's
  delete unstarted;
  EXPECT_TRUE(runner.AllChildrenDone());
}

TEST(TaskTest, AChildThatEndsLeavesItsParentRunning) {
  TestRunner runner;
  Trace parent_trace, child_trace;
  auto* parent = new ScriptedTask(&runner, &parent_trace);
  auto* child = new ScriptedTask(parent, &child_trace, ScriptedTask::STATE_ERROR);
  parent->Start();
  child->Start();
  runner.RunTasks();
  EXPECT_TRUE(child_trace.deleted);
  EXPECT_FALSE(parent_trace.deleted);
  // The parent still answers for the child after its deletion: it remembers that a child failed,
  // while its own state is untouched.
  EXPECT_TRUE(parent->AllChildrenDone());
  EXPECT_TRUE(parent->AnyChildError());
}

// Answers one type code with itself.
class CodedTask : public ScriptedTask {
 public:
  CodedTask(TaskParent* parent, Trace* trace) : ScriptedTask(parent, trace) {}
  static constexpr int kCode = 0x1234;
  // Answers for its own code and leaves any other to the base lookup, which goes on up the chain.
  TaskParent* GetParent(int code) override {
    return code == kCode ? this : ScriptedTask::GetParent(code);
  }
  using TaskParent::GetParent;
};

TEST(TaskTest, GetParentFindsTheTaskOfATypeCodeUpTheChain) {
  TestRunner runner;
  Trace a, b, c;
  auto* coded = new CodedTask(&runner, &a);
  auto* child = new ScriptedTask(coded, &b);
  auto* grandchild = new ScriptedTask(child, &c);
  // The search starts at |child|, which does not know the code, and has to climb one level to
  // |coded|.
  EXPECT_EQ(coded, grandchild->GetParent()->GetParent(CodedTask::kCode));
  EXPECT_EQ(child, grandchild->GetParent());
  EXPECT_EQ(&runner, coded->GetRunner());
  EXPECT_EQ(&runner, grandchild->GetRunner());
  // No task on the way up answers this code, so the search runs out and gives null.
  EXPECT_EQ(nullptr, grandchild->GetParent(0x999));
  // Starting them hands them to the runner; a task never started would stay with its creator to
  // delete.
  coded->Start();
  child->Start();
  grandchild->Start();
}  // the runner aborts and deletes all three

TEST(TaskTest, DeletingTheRunnerAbortsAndDeletesEveryTask) {
  // Declared outside the block, so they can still be read once the runner and its tasks are gone.
  Trace a, b;
  {
    TestRunner runner;
    auto* parent = new ScriptedTask(&runner, &a);
    auto* child = new ScriptedTask(parent, &b);
    parent->Start();
    child->Start();
    // Both tasks are now blocked in RESPONSE and unfinished, so the single Stop counted for each
    // comes from the runner's destructor.
    runner.RunTasks();
  }
  EXPECT_EQ(1, a.stops);
  EXPECT_EQ(1, b.stops);
  EXPECT_TRUE(a.deleted);
  EXPECT_TRUE(b.deleted);
}

TEST(TaskTest, StateNames) {
  TestRunner runner;
  Trace trace;
  // May live on the stack because it is never started, so the runner does not delete it.
  ScriptedTask task(&runner, &trace);
  EXPECT_EQ("BLOCKED", task.GetStateName(ScriptedTask::STATE_BLOCKED));
  EXPECT_EQ("INIT", task.GetStateName(ScriptedTask::STATE_INIT));
  EXPECT_EQ("RESPONSE", task.GetStateName(ScriptedTask::STATE_RESPONSE));
  EXPECT_EQ(5, ScriptedTask::STATE_NEXT);
}

// A runner on a thread's queue that polls every 5 s, as a session does.
class QueueRunner : public TaskRunner, public MessageHandler {
 public:
  enum { MSG_RUN, MSG_POLL };
  // A wake-up becomes a message, so the steps run from the queue and not inside the caller's Wake.
  // It needs a current Thread, which the AutoThread in the test provides.
  void WakeTasks() override { Thread::Current()->Post(this, MSG_RUN); }
  void OnMessage(Message* msg) override {
    if (msg->message_id == MSG_POLL) {
      PollTasks();
      // Each poll queues the next one, so a single posted MSG_POLL keeps the polling going.
      Thread::Current()->PostDelayed(5000, this, MSG_POLL);
    } else {
      RunTasks();
    }
  }
};

TEST(TaskTest, TimeOutsFireOnAPolledQueueWhenTheVirtualClockAdvances) {
  ScopedFakeClock clock;
  AutoThread thread;
  Trace trace;
  {
    QueueRunner runner;
    auto* task = new ScriptedTask(&runner, &trace);
    task->set_timeout_seconds(30);
    task->Start();
    thread.Post(&runner, QueueRunner::MSG_POLL);
    // With 0 it handles what is due now: the run asked for by Start and the first poll, both at
    // time 0.
    thread.ProcessMessages(0);
    EXPECT_EQ(Calls({"start", "response"}), trace.calls);
    int64_t fired_at = 0;
    // Polls fall at 5000, 10000 and so on, so the one at 30000 is the first to find the deadline
    // reached. It posts MSG_RUN, which the same ProcessMessages call handles, so the task is
    // deleted in that pass. Ten steps bound a failing test at 50 virtual seconds.
    for (int step = 0; step < 10 && !trace.deleted; ++step) {
      clock.AdvanceTimeSeconds(5);
      thread.ProcessMessages(0);
      if (trace.deleted) fired_at = TimeMillis();
    }
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(30000, fired_at);
  }
  EXPECT_TRUE(thread.empty());  // the runner's messages left with it
}

}  // namespace
}  // namespace talk_base
