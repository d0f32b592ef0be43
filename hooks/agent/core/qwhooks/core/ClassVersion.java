package qwhooks.core;

/**
 * The class-file version, made readable for the bundled ASM: ASM 9.4 reads
 * class files up to Java 20 (major 64). A newer file (JDK 21 and later) is
 * read with its major version lowered to 64 and written back with its own;
 * the instrumentation adds nothing that a newer version would change.
 */
final class ClassVersion {
    static final int NEWEST_READABLE = 64;
    private final byte[] bytes;
    private final int major;

    ClassVersion(byte[] bytes) {
        this.bytes = bytes;
        this.major = bytes.length >= 8 ? ((bytes[6] & 0xff) << 8) | (bytes[7] & 0xff) : 0;
    }

    byte[] readable() {
        if (major <= NEWEST_READABLE) return bytes;
        return withMajor(bytes.clone(), NEWEST_READABLE);
    }

    byte[] restore(byte[] written) {
        return major <= NEWEST_READABLE ? written : withMajor(written, major);
    }

    private static byte[] withMajor(byte[] b, int major) {
        b[6] = (byte) (major >> 8);
        b[7] = (byte) major;
        return b;
    }
}
