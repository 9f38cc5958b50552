// A peer for the save-file interop test, run under mono. Compiled as the assembly "Lumenta.Core" so that its
// classes carry the library name the save file binds.
//
//   mono Lumenta.Core.exe write DIR   writes DIR/<case>.vlr for every case with the standard serialiser
//   mono Lumenta.Core.exe check DIR   reads DIR/<case>.vlr for every case and compares it with the case
//   mono Lumenta.Core.exe time FILE N reads the record in FILE, then times N writes and N reads of it with the
//                                     standard serialiser (bench/savefile)
//
// The cases must match those of the C++ side (NrbfInteropTest.cpp) value for value.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class AchievementInfo {
    public int id;
    public string date;
}

[Serializable]
public class BestShotPost {
    public string id;
    public uint likes;
}

[Serializable]
public class PlayerCloudData {
    public string playerName = "Guest";
    public string bio = "";
    public uint playerLastLevel = 1;
    public string username = "guest";
    public uint avatarNumber = 1;
    public uint gender;
    public List<int> unlockedAchievements;
    public Dictionary<int, DateTime> achievementDates;
    public List<AchievementInfo> pendingAchievements;
    public bool isVerified;
    public string lastLogin;
    public string firstLoginDate;
    public int totalDaysPlayed;
    public int totalDailySessions;
    public bool isGenderSelectionTutorialComplete;
    public bool isMiniGamesTutorialComplete;
    public bool isFoodGameTutorialComplete;
    public bool isDressupTutorialComplete;
    public bool isTravelGameTutorialComplete;
    public bool isMemeGameTutorialComplete;
    public bool isFeedTutorialComplete;
    public bool isUploadFlowTutorialComplete;
    public bool isFeedbackTutorialComplete;
    public bool isHomeTutorialComplete;
    public uint followers;
    public uint totalLikes;
    public uint totalCommentsReceived;
    public uint totalUploadsBoosted;
    public uint maximumComments;
    public uint maximumLikes;
    public uint totalVerifiedComments;
    public uint commentTagCount = 6;
    public uint postTagCount = 3;
    public uint friendsCount;
    public uint totalPostsLikedByUser;
    public uint totalCommentsPosted;
    public uint freePost;
    public uint taskPost;
    public uint gamePost;
    public uint verifiedShopPost;
    public uint post;
    public uint foodPostCount;
    public uint memePostCount;
    public uint dressupPostCount;
    public uint travelPostCount;
    public uint totalUsersTaggedOnComments;
    public uint totalUsersTaggedOnPosts;
    public BestShotPost[] bestShots;
    public uint credit = 700;
    public uint premiumCredit = 50;
    public uint totalOnePieceCount;
    public uint totalTopCount;
    public uint totalBottomCount;
    public uint totalHairStyleCount;
    public uint totalShoesCount;
    public uint totalAccesoriesCount;
    public int storyProgress;
    public uint isSarcasmMessageShown;
    public uint isSarcasmModeEnabled;
    public uint avatarChangeCount;
    public uint inAppPurchasesCount;
    public uint loginCount;
    public uint successfulInvites;
    public bool gameTunePrivacyConsent = true;
    public bool privacyConsentShown;
    public bool showNotifications = true;
    public bool collectUserAnalytics = true;
    public bool collectAdsAnalytics = true;
}

public static class NrbfPeer {
    static readonly string[] Cases = { "default", "empty", "full" };

    static FieldInfo[] Fields() {
        return typeof(PlayerCloudData).GetFields(BindingFlags.Public | BindingFlags.Instance)
            .OrderBy(f => f.MetadataToken).ToArray();
    }

    static PlayerCloudData Case(string name) {
        var record = new PlayerCloudData();
        if (name == "empty") {
            record.playerName = null;
            record.bio = null;
            record.username = null;
            record.unlockedAchievements = new List<int>();
            record.achievementDates = new Dictionary<int, DateTime>();
            record.pendingAchievements = new List<AchievementInfo>();
            record.bestShots = new BestShotPost[0];
        } else if (name == "full") {
            // Every field a value of its own, so that a field read into another shows.
            FieldInfo[] fields = Fields();
            for (int i = 0; i < fields.Length; ++i) {
                FieldInfo field = fields[i];
                if (field.FieldType == typeof(string)) field.SetValue(record, field.Name + " \u2713 Zo\u00eb \u674e \U0001F389 #" + i);
                else if (field.FieldType == typeof(uint)) field.SetValue(record, (uint)(1000 + i));
                else if (field.FieldType == typeof(int)) field.SetValue(record, -(1000 + i));
                else if (field.FieldType == typeof(bool)) field.SetValue(record, i % 3 != 1);
            }
            record.bio = new string('\u00fc', 200) + "\n\t\"quoted\"";
            record.username = record.playerName;  // one text under two members: the second is a reference
            record.lastLogin = "1767225600";
            record.credit = unchecked((uint)-250);
            record.premiumCredit = unchecked((uint)int.MinValue);
            record.unlockedAchievements = new List<int> { 3, -7, int.MaxValue };
            record.achievementDates = new Dictionary<int, DateTime>();
            record.achievementDates[1] = new DateTime(639028223991234567L, DateTimeKind.Utc);
            record.achievementDates[2] = new DateTime(638456688000000000L, DateTimeKind.Local);
            record.achievementDates[3] = DateTime.MinValue;
            record.achievementDates[-5] = DateTime.MaxValue;
            record.pendingAchievements = new List<AchievementInfo>();
            for (int k = 0; k < 5; ++k) {
                record.pendingAchievements.Add(new AchievementInfo { id = 100 + k, date = k == 2 ? null : (1767225600 + k).ToString() });
            }
            record.bestShots = new BestShotPost[] {
                new BestShotPost { id = "act-gold-\u00fc", likes = 4000000000u },
                new BestShotPost { id = "act-silver", likes = 12 },
                new BestShotPost { id = "", likes = 0 },
            };
        }
        return record;
    }

    static string Show(object value) {
        if (value == null) return "null";
        if (value is DateTime) {
            var moment = (DateTime)value;
            return moment.Ticks + "/" + moment.Kind;
        }
        if (value is AchievementInfo) {
            var info = (AchievementInfo)value;
            return "{" + info.id + "," + Show(info.date) + "}";
        }
        if (value is BestShotPost) {
            var shot = (BestShotPost)value;
            return "{" + Show(shot.id) + "," + shot.likes + "}";
        }
        if (value is string) return "\"" + value + "\"";
        if (value is Dictionary<int, DateTime>) {
            var map = (Dictionary<int, DateTime>)value;
            return "{" + string.Join(",", map.OrderBy(p => p.Key).Select(p => p.Key + ":" + Show(p.Value))) + "}";
        }
        if (value is System.Collections.IEnumerable) {
            var items = new List<string>();
            foreach (object item in (System.Collections.IEnumerable)value) items.Add(Show(item));
            return "[" + string.Join(",", items) + "]";
        }
        return value.ToString();
    }

    static int Write(string dir) {
        var formatter = new BinaryFormatter();
        foreach (string name in Cases) {
            using (var file = File.Create(Path.Combine(dir, name + ".vlr"))) formatter.Serialize(file, Case(name));
        }
        return 0;
    }

    static int Check(string dir) {
        int failures = 0;
        var formatter = new BinaryFormatter();
        foreach (string name in Cases) {
            try {
                object read;
                using (var file = File.OpenRead(Path.Combine(dir, name + ".vlr"))) read = formatter.Deserialize(file);
                var record = read as PlayerCloudData;
                if (record == null) {
                    Console.WriteLine(name + ": read a " + read.GetType() + ", not a PlayerCloudData");
                    ++failures;
                    continue;
                }
                PlayerCloudData expected = Case(name);
                int mismatches = 0;
                foreach (FieldInfo field in Fields()) {
                    string want = Show(field.GetValue(expected)), got = Show(field.GetValue(record));
                    if (want != got) {
                        Console.WriteLine(name + ": " + field.Name + ": expected " + want + ", read " + got);
                        ++mismatches;
                    }
                }
                if (mismatches == 0) Console.WriteLine(name + ": ok");
                else ++failures;
            } catch (Exception error) {
                Console.WriteLine(name + ": " + error.GetType() + ": " + error.Message);
                ++failures;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    // Prints the mean time of one write ("encode_ns") and of one read ("decode_ns") in nanoseconds, each
    // after a warm-up that lets the runtime compile the serialiser's code first. A write makes a new stream and
    // a read reads from one over the bytes, as the game's own codec makes and reads a byte buffer.
    static int Time(string file, int count) {
        var formatter = new BinaryFormatter();
        byte[] bytes = File.ReadAllBytes(file);
        var record = formatter.Deserialize(new MemoryStream(bytes)) as PlayerCloudData;
        if (record == null) {
            Console.Error.WriteLine(file + ": not a PlayerCloudData");
            return 1;
        }
        for (int i = 0; i < Math.Max(count / 10, 10); ++i) {
            formatter.Serialize(new MemoryStream(), record);
            formatter.Deserialize(new MemoryStream(bytes));
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < count; ++i) formatter.Serialize(new MemoryStream(), record);
        double encode = clock.Elapsed.Ticks * 100.0 / count;
        clock.Restart();
        for (int i = 0; i < count; ++i) formatter.Deserialize(new MemoryStream(bytes));
        double decode = clock.Elapsed.Ticks * 100.0 / count;
        Console.WriteLine("encode_ns " + encode.ToString("R", CultureInfo.InvariantCulture));
        Console.WriteLine("decode_ns " + decode.ToString("R", CultureInfo.InvariantCulture));
        return 0;
    }

    public static int Main(string[] args) {
        Console.OutputEncoding = new UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "check") return Check(args[1]);
        int count;
        if (args.Length == 3 && args[0] == "time" && int.TryParse(args[2], out count) && count > 0) {
            return Time(args[1], count);
        }
        Console.Error.WriteLine("usage: NrbfPeer write|check DIR, or NrbfPeer time FILE N");
        return 2;
    }
}
