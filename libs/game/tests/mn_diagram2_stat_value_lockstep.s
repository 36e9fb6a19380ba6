# Records screen 2's kind tests and stat value at their guest addresses,
# written from their steps; the stat value's jump table is filled by the
# test with the addresses of the cases below.
        .globl  mnDiagram2_IsTimeStat, mnDiagram2_IsDistanceStat, mnDiagram2_IsPercentageStat
        .globl  mnDiagram2_IsIconOnlyStat, mnDiagram2_GetStatValue
        .globl  case0, case1, case2, case3, case4, case5, case6, case7, case8, case9, case10, case11
        .globl  case12, case13, case14, case15, case16, case17, case18, case19, case20, case21
        .globl  case22, case23
        .text
        .set    BASE, 0x80243A3C
        .include "sub24d_guest.inc"

start:
# r3 = 1 when the kind's low byte is 11
mnDiagram2_IsTimeStat:
        clrlwi  %r0, %r3, 24
        li      %r3, 0
        cmplwi  %r0, 11
        bnelr
        li      %r3, 1
        blr

        pad_to  0x80243A5C
# r3 = 1 when the kind's low byte is 14 to 17
mnDiagram2_IsDistanceStat:
        addi    %r0, %r3, -14
        clrlwi  %r0, %r0, 24
        li      %r3, 0
        cmplwi  %r0, 4
        bgelr
        li      %r3, 1
        blr

        pad_to  0x80243A84
# r3 = 1 when the kind's low byte is below 14 with its bit set in 0x3008
mnDiagram2_IsPercentageStat:
        clrlwi  %r0, %r3, 24
        li      %r3, 0
        cmplwi  %r0, 14
        bgelr
        li      %r3, 1
        slw     %r3, %r3, %r0
        andi.   %r3, %r3, 0x3008
        beqlr
        li      %r3, 1
        blr

        pad_to  0x80243AB4
# r3 = 1 when the kind's low byte is 21 to 23
mnDiagram2_IsIconOnlyStat:
        addi    %r0, %r3, -21
        clrlwi  %r0, %r0, 24
        li      %r3, 0
        cmplwi  %r0, 3
        bgelr
        li      %r3, 1
        blr

        pad_to  0x80244330
# r3 = owner flag, r4 = kind, r5 = index; r3 = the value
mnDiagram2_GetStatValue:
        enter   8
        clrlwi  %r0, %r4, 24
        mr      %r4, %r5
        cmplwi  %r0, 23
        bgt     done
        lis     %r5, 0x803F
        slwi    %r0, %r0, 2
        addi    %r5, %r5, -0x1488
        lwzx    %r0, %r5, %r0
        mtctr   %r0
        bctr
case0:
        clrlwi. %r0, %r3, 24
        mr      %r3, %r4
        beq     1f
        bl      mnDiagram_GetNameTotalKOs
        b       done
1:      bl      mnDiagram_GetFighterTotalKOs
        b       done
case1:
        clrlwi. %r0, %r3, 24
        mr      %r3, %r4
        beq     1f
        bl      mnDiagram_GetNameTotalFalls
        b       done
1:      bl      mnDiagram_GetFighterTotalFalls
        b       done
case3:
        bl      mnDiagram_GetHitPercentage
        b       done
case12:
        bl      mnDiagram_GetPlayPercentage
        b       done
case13:
        bl      mnDiagram_GetAveragePlayerCount
        b       done
case21:
        li      %r3, 0
        b       1f
case22:
        li      %r3, 1
1:      clrlwi  %r4, %r4, 24
        lis     %r5, 0x8024
        addi    %r5, %r5, -0x0AC0
        bl      mnDiagram_GetRankedFighterForName
        b       done
case23:
        mr      %r3, %r4
        bl      mnDiagram_GetLeastPlayedFighter
        clrlwi  %r3, %r3, 24
        b       done
case2:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lhz     %r3, 0xF0(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lhz     %r3, 0x34(%r3)
        b       done
case4:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0xFC(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x40(%r3)
        b       done
case5:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x100(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x44(%r3)
        b       done
case6:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x104(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x48(%r3)
        b       done
case7:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lhz     %r3, 0x108(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lhz     %r3, 0x4C(%r3)
        b       done
case8:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lhz     %r3, 0x10A(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lhz     %r3, 0x4E(%r3)
        b       done
case9:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lhz     %r3, 0x10C(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lhz     %r3, 0x50(%r3)
        b       done
case10:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lhz     %r3, 0x10E(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lhz     %r3, 0x52(%r3)
        b       done
case11:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x110(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x54(%r3)
        b       done
case14:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x118(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x5C(%r3)
        b       done
case15:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x11C(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x60(%r3)
        b       done
case16:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x120(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x64(%r3)
        b       done
case17:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x124(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x68(%r3)
        b       done
case18:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x128(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x6C(%r3)
        b       done
case19:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x12C(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x70(%r3)
        b       done
case20:
        clrlwi. %r0, %r3, 24
        clrlwi  %r3, %r4, 24
        beq     1f
        bl      GetPersistentNameData
        lwz     %r3, 0x130(%r3)
        b       done
1:      bl      GetPersistentFighterData
        lwz     %r3, 0x74(%r3)
        b       done
done:
        leave   8

        pad_to  0x8024469C
