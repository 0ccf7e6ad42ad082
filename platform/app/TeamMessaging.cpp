// The sending half of messaging between programs: a message for a looper
// of another team is flattened and written to that team's socket, and a
// sender waiting for an answer from another team stops waiting when that
// team ends.

#include <app/MessageSending.h>

#include <app/LooperPort.h>
#include <app/MessageDelivery.h>
#include <app/TeamListener.h>
#include <app/TeamSocket.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <stdlib.h>
#include <string.h>

namespace BPrivate {

namespace {

// How often a sender waiting for another team's answer checks that the
// team is still there.
const bigtime_t kReplyCheckInterval = 250000;
// Time beyond the delivery timeout for the trip over the socket.
const bigtime_t kTransferGrace = 5000000;


TeamFrameHeader
MakeHeader(uint32 kind, int32 looperToken, int32 handlerToken)
{
	TeamFrameHeader header;
	memset(&header, 0, sizeof(header));
	header.magic = TEAM_FRAME_MAGIC;
	header.kind = kind;
	header.looperToken = looperToken;
	header.handlerToken = handlerToken;
	header.replyTeam = -1;
	header.replyLooperToken = B_NULL_TOKEN;
	header.replyHandlerToken = B_NULL_TOKEN;
	return header;
}

} // namespace


status_t
deliver_to_team(team_id team, int32 looperToken, BMessage* message,
	bigtime_t timeout, bool force, uint32 frameFlags)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// Answers and messages sent back to us need our own socket.
	start_team_listener();

	TeamFrameHeader header = MakeHeader(TEAM_FRAME_DELIVER, looperToken,
		MessageDelivery::TargetToken(message));
	header.frameFlags = frameFlags & TEAM_FRAME_LAUNCH;
	if (force)
		header.frameFlags |= TEAM_FRAME_FORCE;
	if (MessageDelivery::UsesPreferredTarget(message))
		header.frameFlags |= TEAM_FRAME_PREFERRED;
	header.deliveryFlags = MessageDelivery::Flags(message);
	MessageDelivery::GetMessengerData(MessageDelivery::ReplyTo(message),
		&header.replyTeam, &header.replyLooperToken,
		&header.replyHandlerToken);
	header.timeout = timeout;

	ssize_t size = message->FlattenedSize();
	if (size <= 0)
		return size < 0 ? (status_t)size : B_BAD_VALUE;
	// The receiver refuses anything larger.
	if ((size_t)size > kMaxTeamFrameBody)
		return B_NO_MEMORY;
	char* body = (char*)malloc(size);
	if (body == nullptr)
		return B_NO_MEMORY;
	status_t status = message->Flatten(body, size);
	if (status != B_OK) {
		free(body);
		return status;
	}
	header.bodySize = (uint32)size;

	bigtime_t deadline = timeout == B_INFINITE_TIMEOUT
		? B_INFINITE_TIMEOUT : system_time() + timeout + kTransferGrace;
	status_t answer = B_ERROR;
	status = send_team_frame(team, header, body, deadline, &answer);
	free(body);
	if (status != B_OK)
		return status;
	if (answer != B_OK)
		return answer;

	// The other team has its own copy now; this one is not what anybody
	// waits for.
	MessageDelivery::ForgetReply(message);
	delete message;
	return B_OK;
}


bool
team_target_exists(team_id team, int32 looperToken, int32 handlerToken)
{
	TeamFrameHeader header = MakeHeader(TEAM_FRAME_PROBE, looperToken,
		handlerToken);
	if (handlerToken == B_PREFERRED_TOKEN) {
		header.frameFlags |= TEAM_FRAME_PREFERRED;
		header.handlerToken = B_NULL_TOKEN;
	}
	status_t answer = B_ERROR;
	status_t status = send_team_frame(team, header, nullptr,
		system_time() + kTransferGrace, &answer);
	return status == B_OK && answer == B_OK;
}


BMessage*
wait_for_team_reply(LooperPort& replyPort, team_id team, bigtime_t timeout,
	status_t* result)
{
	bigtime_t deadline = timeout == B_INFINITE_TIMEOUT
		? B_INFINITE_TIMEOUT : system_time() + timeout;
	while (true) {
		bigtime_t wait = kReplyCheckInterval;
		if (deadline != B_INFINITE_TIMEOUT) {
			bigtime_t left = deadline - system_time();
			if (left < wait)
				wait = left > 0 ? left : 0;
		}
		BMessage* answer = replyPort.Pop(wait, result);
		if (answer != nullptr || *result == B_BAD_PORT_ID)
			return answer;
		if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline) {
			*result = timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
			return nullptr;
		}
		if (!team_is_alive(team)) {
			// One last look: the answer may have come as the team ended.
			answer = replyPort.Pop(0, result);
			if (answer == nullptr)
				*result = B_BAD_PORT_ID;
			return answer;
		}
	}
}

} // namespace BPrivate
