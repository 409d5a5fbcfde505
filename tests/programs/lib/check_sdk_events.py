"""Checks an SDK event log (sdk-events.jsonl) for order and completeness.

Usage: check_sdk_events.py EVENTS_FILE SDK_SETTINGS_JSON
Every paid-out video has its purchase record; every revenue report has its attribution record, social
event and "ad_impression" (on the main thread, after the report); attribution tokens go out only after
the attribution SDK's first session success; no account value of the settings appears in clear.
Prints one line per fault and exits 1 when there is any.
"""

import json
import sys


def main(events_path, settings_path):
    faults = []
    lines = []
    with open(events_path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            try:
                lines.append(json.loads(text))
            except ValueError as e:
                faults.append(f"line {number}: not JSON ({e})")
    with open(settings_path, encoding="utf-8") as f:
        settings = json.load(f)

    # No secret in clear, anywhere in the file.
    secrets = [settings["Ads"]["SdkKey"], settings["Attribution"]["AppToken"], settings["Social"]["AppId"]]
    secrets += list(settings["Attribution"]["EventTokens"].values())
    raw = open(events_path, encoding="utf-8").read()
    for s in secrets:
        if s and s in raw:
            faults.append(f"an account value of {len(s)} characters appears in clear")

    def at(sdk, call, name=None):
        return [i for i, l in enumerate(lines)
                if l["sdk"] == sdk and l["call"] == call and (name is None or l["fields"].get("name") == name)]

    # Attribution: started, then tokens only after the first session success, the queue right at it.
    starts = at("attribution", "Start")
    successes = at("attribution", "OnSessionSuccess")
    tracks = at("attribution", "TrackEvent")
    if len(starts) != 1:
        faults.append(f"attribution started {len(starts)} times")
    if not successes:
        faults.append("no attribution session success")
    elif starts and successes[0] < starts[0]:
        faults.append("a session success before the attribution start")
    if not tracks:
        faults.append("no attribution token sent (the new-player token at least)")
    if successes and tracks and tracks[0] < successes[0]:
        faults.append("an attribution token went out before the session success")
    if successes and tracks and lines[tracks[0]]["frame"] != lines[successes[0]]["frame"]:
        faults.append("the queued tokens did not go out at the session success")
    for i in tracks:
        if not lines[i]["fields"].get("eventToken", "").startswith("<secret"):
            faults.append(f"line {i + 1}: an attribution token is not masked")

    # Every paid-out video: a purchase record after its hidden report, before the next show.
    shows = at("ads", "ShowRewardedAd")
    hidden = at("ads", "OnRewardedAdHidden")
    rewards = set(at("ads", "OnRewardedAdReceivedReward"))
    purchases = at("analytics", "LogEvent", "purchase")
    paid = [h for h in hidden if any(r < h and not any(r < x < h for x in hidden) for r in rewards)]
    if not paid:
        faults.append("no paid-out video in the run")
    for h in paid:
        nxt = min([s for s in shows if s > h] + [len(lines)])
        if not any(h < p < nxt for p in purchases):
            faults.append(f"line {h + 1}: a paid-out video without its purchase record")
    if len(purchases) != len(paid):
        faults.append(f"{len(purchases)} purchase records for {len(paid)} paid-out videos")

    # Every revenue report: attribution record and social event, then the main thread's impression.
    reports = at("ads", "OnRewardedAdRevenuePaid")
    revenue = at("attribution", "TrackAdRevenue")
    social = at("social", "LogAppEvent", "AdImpression")
    impressions = at("analytics", "LogEvent", "ad_impression")
    for name, found in (("attribution revenue records", revenue), ("social AdImpression events", social),
                        ("ad_impression events", impressions)):
        if len(found) != len(reports):
            faults.append(f"{len(found)} {name} for {len(reports)} revenue reports")
    for k, (r, imp) in enumerate(zip(reports, impressions)):
        if imp < r:
            faults.append(f"revenue report {k + 1}: its ad_impression came before it")
        if lines[imp]["thread"] != "main":
            faults.append(f"revenue report {k + 1}: ad_impression off the main thread")
        if abs(lines[imp]["fields"].get("value", -1) - lines[r]["fields"].get("revenue", -2)) > 1e-9:
            faults.append(f"revenue report {k + 1}: ad_impression carries another value")
    for k, (r, rec) in enumerate(zip(reports, revenue)):
        if rec < r:
            faults.append(f"revenue report {k + 1}: its attribution record came before it")

    for fault in faults:
        print("FAULT:", fault)
    print(f"{len(lines)} events, {len(paid)} paid-out videos, {len(reports)} revenue reports, "
          f"{len(tracks)} attribution tokens")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
