# lbFile_80016580 as the guest has it, written from its steps, with its
# mr r27, r3 after the full name at 0x800165AC where a replay's stage-file
# code branches to its code, and its exit at 0x80016678; and that code, 72
# words, as its words are given.
        .set    BASE, 0x80016580
        .text
        .globl  lbFile_80016580
lbFile_80016580:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stmw    %r25, 100(%r1)
        mr      %r29, %r4
        mr      %r25, %r5
        mr      %r30, %r6
        mr      %r31, %r7
        lis     %r28, 0x803BA508@ha
        addi    %r28, %r28, 0x803BA508@l
        bl      lbFileGetFullName
        mr      %r27, %r3               # 0x800165AC
        bl      DVDConvertPathToEntrynum
        mr      %r26, %r3
        cmpwi   %r3, -1
        bne     1f
        addi    %r3, %r28, 0x50         # 0x803BA558
        mr      %r4, %r27
        li      %r5, -1
        crclr   6
        bl      OSReport
        mr      %r3, %r28
        li      %r4, 282
        addi    %r5, %r28, 0x6C         # 0x803BA574
        bl      __assert
1:      bl      OSDisableInterrupts
        mr      %r27, %r3
        mr      %r3, %r26
        addi    %r4, %r1, 28
        bl      DVDFastOpen
        cmpwi   %r3, 0
        bne     2f
        addi    %r3, %r28, 0x38         # 0x803BA540
        mr      %r4, %r26
        crclr   6
        bl      OSReport
        mr      %r3, %r28
        li      %r4, 216
        addi    %r5, %r13, 0x804D37B8 - 0x804DB6A0
        bl      __assert
2:      lwz     %r28, 80(%r1)
        addi    %r3, %r1, 28
        bl      DVDClose
        mr      %r3, %r27
        bl      OSRestoreInterrupts
        stw     %r28, 0(%r25)
        mr      %r3, %r26
        li      %r4, 0
        mr      %r5, %r29
        lwz     %r6, 0(%r25)
        addi    %r6, %r6, 31
        rlwinm  %r6, %r6, 0, 0, 26
        nor     %r7, %r29, %r29
        srwi    %r7, %r7, 30
        ori     %r7, %r7, 0x21
        li      %r8, 1
        mr      %r9, %r30
        mr      %r10, %r31
        bl      TUL_DevComRequest
        b       exit
        .org    0x80016678 - BASE
exit:   lmw     %r25, 100(%r1)
        lwz     %r0, 132(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr

        .org    0x200
        .globl  stage_file_code
stage_file_code:
        .long   0x7C0802A6, 0x90010004, 0x9421FF20, 0xBE8100B0, 0x7C7B1B78, 0x38600002, 0x3D80801C, 0x618C2BA4
        .long   0x7D8903A6, 0x4E800421, 0x8383002C, 0x7F63DB78, 0x3D808001, 0x618C63D8, 0x7D8903A6, 0x4E800421
        .long   0x907C00C8, 0x7F63DB78, 0x809C00CC, 0x38BC00C8, 0x3D808001, 0x618C668C, 0x7D8903A6, 0x4E800421
        .long   0x38600000, 0x38800044, 0x3D808001, 0x618C5BD0, 0x7D8903A6, 0x4E800421, 0x7C7D1B78, 0x7FA3EB78
        .long   0x809C00CC, 0x80BC00C8, 0x3D808001, 0x618C6A54, 0x7D8903A6, 0x4E800421, 0x7FA3EB78, 0x3C80803E
        .long   0x60840768, 0x3D808038, 0x618C0358, 0x7D8903A6, 0x4E800421, 0x7C7F1B78, 0x3D80801C, 0x618C62B4
        .long   0x7D8903A6, 0x4E800421, 0x7C7E1B78, 0x93BE0000, 0x93FE0004, 0x38600001, 0x907E0008, 0x387E0000
        .long   0x907C00D0, 0x387E0004, 0x3D80801C, 0x618C6228, 0x7D8903A6, 0x4E800421, 0xBA8100B0, 0x800100E4
        .long   0x382100E0, 0x7C0803A6, 0x3D808001, 0x618C6678, 0x7D8903A6, 0x4E800420, 0x60000000, 0
