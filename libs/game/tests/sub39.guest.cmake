# Guest code of the particle core's lockstep tests: functions written from
# their steps at their guest addresses, and stand-ins for their callees.
korv_guest_code(TARGET game_test_support NAME sub39_joint_pull SOURCES sub39_joint_pull.s BASE 0x803991D8
                LDFLAGS --defsym=TUL_JObjSetupMatrixSub=0x80373078)
korv_guest_code(TARGET game_test_support NAME sub39_particle_frame SOURCES sub39_particle_frame.s BASE 0x8039930C
                LDFLAGS --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=tanf=0x803261BC
                        --defsym=tul_803983A4=0x803983A4 --defsym=TUL_MtxSRT=0x8037A250
                        --defsym=psRemoveParticleAppSRT=0x803A4344)
korv_guest_code(TARGET game_test_support NAME sub39_standins SOURCES sub39_standins.s BASE 0x803261BC)
korv_guest_code(TARGET game_test_support NAME sub39_jobj_standin SOURCES sub39_jobj_standin.s BASE 0x80373078)
korv_guest_code(TARGET game_test_support NAME sub39_velocity_turn SOURCES sub39_velocity_turn.s BASE 0x80398F8C
                LDFLAGS --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=atan2f=0x80022C30
                        --defsym=TUL_Randf=0x80380528)
korv_guest_code(TARGET game_test_support NAME sub39_turn_standins SOURCES sub39_turn_standins.s BASE 0x80022C30)
korv_guest_code(TARGET game_test_support NAME sub39_randf_standin SOURCES sub39_randf_standin.s BASE 0x80380528)
korv_guest_code(TARGET game_test_support NAME sub39_mtx_standin SOURCES sub39_mtx_standin.s BASE 0x8037A250)
