package org.objectweb.asm;

/** The older library's constants: no ASM9. */
public interface Opcodes {
    int ASM4 = 4 << 16;
}
