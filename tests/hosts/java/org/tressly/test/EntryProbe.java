package org.tressly.test;

import java.util.ArrayList;
import java.util.List;

/** What the native test application reported, in order. */
public final class EntryProbe {
    private static final List<String> reports = new ArrayList<>();

    private EntryProbe() {}

    public static synchronized void record(String what) {
        reports.add(what);
    }

    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(reports);
        reports.clear();
        return taken;
    }
}
